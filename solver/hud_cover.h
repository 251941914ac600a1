// HudCover: which standing pieces of the open level the gameplay HUD covers in the level's
// opening view, read off the live scene: the screen rectangles of the widgets a player sees over
// the level in play, and the pieces' collider boxes seen by the camera at the level's home.
// Levels are framed so that the count is 0: nothing to hit hides under a button.
#pragma once

#include <string>

struct HudCover {
  int pieces = 0;     // standing blocks, enemies and tanks the HUD covers a part of
  std::string first;  // "enemy 2 under Boton habilidad 0" for the first of them, "" for none
};

// With the gameplay scene open: the view set to width x height pixels and the main camera to
// the level's home (camaraInicial.x + 5, -0.7) at its sizeCamera, counts the standing pieces
// whose collider box on screen meets the rect of a widget shown over the level in play: the top
// strip, the score box and the level's name under it, the character bar and the ability button
// (where it shows in flight). The view and the camera are put back as they were.
HudCover MeasureHudCover(int width, int height);
