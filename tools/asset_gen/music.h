// The two music loops.
#pragma once

#include "tools/asset_gen/catalog.h"

namespace asset_gen {

// Writes music/menu.wav and music/play.wav, each a seamless loop.
void MakeMusic(Catalog& cat);

}  // namespace asset_gen
