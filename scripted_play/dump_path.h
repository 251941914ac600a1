// Dotted paths into a state dump, as script expectations name values:
//   "statics.Ads.coins", "timeScale", "objects.Hud resultado.active",
//   "objects.12.components.Bloques.tipoDeSprite".
// In an object the longest run of segments that is a key wins, so keys holding dots
// ("Ads.coins") need no quoting. In a list a segment is an index, or the name of the one
// element whose "name" it is (objects by name).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The value at `path` in `root`, or nullptr with the reason in `why` (the segment that does
// not exist, or a name that several elements share).
const nlohmann::json* ResolveDumpPath(const nlohmann::json& root, const std::string& path,
                                      std::string& why);
