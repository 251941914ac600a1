// Why a control of the level is dimmed, for the hint a tap on it shows (scenes/dimmed_hint.h):
//   shop button   no character waits in the slingshot (pick one; or none is left)
//   power-up      no charges (buy some), already in effect this attempt, or no character
//   buy button    the coins it still lacks, or no character
#pragma once

#include <cstddef>

#include "scenes/dimmed_hint.h"

class CanvasGameManager;
class HintToast;

namespace gameplay_hints {

Hint Tienda();
Hint Habilidad(size_t i);  // power-up i + 1
Hint Compra(size_t i);     // buy button of power-up i + 1

// Lays the hint catchers over the shop button, the power-up bar and the buy buttons.
void Add(CanvasGameManager& gm, HintToast& toast);

}  // namespace gameplay_hints
