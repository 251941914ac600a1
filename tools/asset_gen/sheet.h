// Contact sheet: tiles PNG files onto one checkered image to review the art together.
#pragma once

#include <string>
#include <vector>

namespace asset_gen {

// Each file is scaled to fit a `cell` x `cell` tile; returns false if the sheet cannot be saved.
bool MakeContactSheet(const std::vector<std::string>& files, int cell, const std::string& out);

}  // namespace asset_gen
