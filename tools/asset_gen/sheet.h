// Contact sheet: tiles PNG files onto one checkered image to review the art together.
#pragma once

#include <string>
#include <vector>

namespace asset_gen {

// Each file is scaled to fit a `cell` x `cell` tile; returns false if the sheet cannot be saved.
bool MakeContactSheet(const std::vector<std::string>& files, int cell, const std::string& out);

}  // namespace asset_gen

namespace asset_gen {

// Mock level picture at 40 px per world unit built from the generated sprites in
// assetsDir, to judge scale and palette together; world `world` is 1..9.
bool MakeMockScene(const std::string& assetsDir, int world, const std::string& out);

}  // namespace asset_gen
