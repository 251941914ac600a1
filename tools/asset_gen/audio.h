// Sound synthesis entry point of the generator.
#pragma once

#include <string>

#include "tools/asset_gen/catalog.h"

namespace asset_gen {

// Synthesises every sound and both music loops into the catalog; returns the
// Markdown tables that map audios[i] and audiosEfectos[i] to sound names.
std::string MakeSounds(Catalog& cat);

}  // namespace asset_gen
