// Aids of the gameplay scene that help the player aim: the last-shot trace, with its pool of
// marks made once here.
#pragma once

class CanvasGameManager;

// Makes the "Rastro" object with its marks (inactive) and sets gm.rastroTiro.
void BuildRastroTiro(CanvasGameManager& gm);
