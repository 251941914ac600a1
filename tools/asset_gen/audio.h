// Sound synthesis entry point of the generator.
#pragma once

#include <string>

#include "tools/asset_gen/catalog.h"

namespace asset_gen {

// Synthesises, levels and writes every sound and both music loops into the catalog, and puts
// the Markdown tables that map audios[i] and audiosEfectos[i] to sound names (and the
// loudness groups) into `tables`. False when a sound fails its mastering checks (it is
// written all the same, for a listen).
bool MakeSounds(Catalog& cat, std::string& tables);

}  // namespace asset_gen
