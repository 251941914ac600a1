// Folders the endurance runs keep their save files and preferences in.
#pragma once

#include <string>

// A new, empty folder under the temporary folder, named after `what` and this process.
std::string NewScratchDir(const std::string& what);
