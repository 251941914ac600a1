// The level container: decor looks, piece templates, effect pool definitions and the levels.
#pragma once

#include <cstdint>
#include <vector>

#include "content/niveles_so.h"
#include "content/piece_looks.h"

struct Template;

// One effect pool: `size` copies of `prefap` made at start under key `tag` (0 particle burst,
// 1 ability-2 fragment, 2 ability-3 object, 3 ability-4 object, 4 trajectory dot).
// Trajectory dots that one drag frame of the aiming lays: three hidden at the character, then
// the 25 of the preview. The dot pool (key 4) holds exactly this many, so that each frame
// moves every dot once: with fewer, the first dots are taken again for the last; with more,
// dots of the frame before stay shown.
inline constexpr int32_t kDotsPerDrag = 28;

struct ObecjtPoolingDiccionario {
  int32_t tag = 0;
  const Template* prefap = nullptr;
  int32_t size = 0;
};

struct ContenedorTipoBloques {
  std::vector<const SpritesObjectos*> contenedorTipoObjectos;  // decor kinds
  // Piece templates: [0] block, [1] enemy, [2] explosive tank, [3] decor object.
  std::vector<const Template*> prefapsObjectos;
  std::vector<ObecjtPoolingDiccionario> ObjectDictonary;
  // Entry k is level number k + 1; empty until the level's file is read when the content is
  // loaded with its levels left for their opening (Content::OpenLevel).
  std::vector<const NivelesSo*> niveles;
};

// True when level `number` (1-based) is in the container, read and in place.
inline bool LevelInPlace(const ContenedorTipoBloques& c, int32_t number) {
  return number >= 1 && static_cast<size_t>(number) <= c.niveles.size() &&
         c.niveles[static_cast<size_t>(number - 1)] != nullptr;
}
