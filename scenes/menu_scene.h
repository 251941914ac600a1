// The menu scene, "Menu" (build index 0): the scrolling background, the services object, the
// menu controller (tagged "Menu") and its canvas with four screens (title, world select, a
// world's level page, volume settings), the coin count and reward button, and the overlay of
// the local rewarded video. The gameplay scene follows it in build order.
#pragma once

// Builds the menu scene's objects into the current scene, on the installed content.
void BuildMenuScene();
