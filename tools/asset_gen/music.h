// The two music loops.
#pragma once

#include <vector>

#include "tools/asset_gen/mastering.h"

namespace asset_gen {

// music/menu and music/play, each a seamless loop, in the loudness group `group`.
std::vector<PlannedSound> MakeMusic(const std::string& group);

}  // namespace asset_gen
