// Level files: a NivelesSo written as the JSON the content loader reads (assets/data/README.md),
// one piece per line, numbers to the 0.001 the generator works in.
#pragma once

#include <string>
#include <vector>

struct NivelesSo;

namespace level_gen {

// The file text. `comment` (may be empty) goes into a leading "_comment" field.
std::string LevelJson(const NivelesSo& nivel, const std::string& comment);

// container.json with its "niveles" list replaced by `files` (one per line), every other byte
// kept. Empty when the text holds no "niveles" list.
std::string ReplaceLevelList(const std::string& container, const std::vector<std::string>& files);

// A number as the level files show it: at most three decimals, no trailing zeros.
std::string Number(float value);

}  // namespace level_gen
