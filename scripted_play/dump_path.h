// Dotted paths into a state dump, as script expectations name values:
//   "statics.Ads.coins", "timeScale", "objects.Hud resultado.active",
//   "objects.12.components.Bloques.tipoDeSprite".
// In an object the longest run of segments that is a key wins, so keys holding dots
// ("Ads.coins") need no quoting. In a list a segment is an index, or the name of the one
// element whose "name" it is (objects by name).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Longest path looked up, in bytes and in segments: the lookup tries runs of segments, so its
// cost grows with their square.
inline constexpr size_t kMaxDumpPathBytes = 1024;
inline constexpr size_t kMaxDumpPathSegments = 64;

// Why `path` cannot name a value (too long, too many segments), or "" when it can.
std::string DumpPathProblem(const std::string& path);

// The value at `path` in `root`, or nullptr with the reason in `why` (the segment that does
// not exist, a name that several elements share, or the DumpPathProblem).
const nlohmann::json* ResolveDumpPath(const nlohmann::json& root, const std::string& path,
                                      std::string& why);
