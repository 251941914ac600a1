// Aids of the gameplay scene that help the player: the last-shot trace, with its pool of marks
// made once here, and the first-shot hint's hand.
#pragma once

class CanvasGameManager;

// Makes the "Rastro" object with its marks (inactive) and sets gm.shotTrace.
void BuildShotTrace(CanvasGameManager& gm);
// Makes the hint's hand on a canvas of its own, drawn over the gameplay canvas.
void BuildFirstShotHint();
