// The loudness rule of the content check: the sounds of each group the player hears side by
// side (block impacts, block breaks, character picks, interface sounds) must not spread more
// than kMaxLoudnessSpreadDb in integrated loudness, or some of them jump out of the mix.
#pragma once

#include <string>
#include <vector>

struct AudiosSo;

inline constexpr double kMaxLoudnessSpreadDb = 3.0;

// Problem lines ("config.json: <list>: ...") for every group that spreads too wide, reading
// each clip's WAV under assetsRoot the way the game finds it. Clips that do not resolve are
// left to the other checks.
std::vector<std::string> LoudnessProblems(const AudiosSo& config, const std::string& assetsRoot);
