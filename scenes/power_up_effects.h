// What power-ups 4 and 5 need in the gameplay scene: the PowerUpEffects object, its three
// bombs and the background it shakes.
#pragma once

class CanvasGameManager;
struct GameContent;

// Makes "Efectos habilidades" with three resting bombs (tanks with the bomb's look, inactive)
// and sets gm.powerUpEffects. Call after the world is built (gm.fondo is shaken).
void BuildPowerUpEffects(CanvasGameManager& gm, const GameContent* content);
