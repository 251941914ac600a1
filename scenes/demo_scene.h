// A small scene of spinning sprites, a particle fountain, a line and a widget canvas: it
// exercises every drawing path outside the game's own scenes, for the headless-loop benchmark.
#pragma once

// Builds the demo scene's objects into the current scene.
void BuildDemoScene();
