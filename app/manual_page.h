// The manual page (roff, section 6) made from the --help text, so that the two cannot drift
// apart: the build writes it with `resortera --manual-page`.
#pragma once

#include <string>

// The manual page for the usage text (as printed by --help) and the program's version.
std::string ManualPage(const std::string& usage, const std::string& version);
