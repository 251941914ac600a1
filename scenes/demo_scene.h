// A small scene of spinning, tweened objects: it exercises the engine loop until the game's
// own scenes take over, and serves the engine's smoke tests.
#pragma once

// Builds the demo scene's objects into the current scene.
void BuildDemoScene();
