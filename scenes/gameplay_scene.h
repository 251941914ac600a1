// The gameplay scene: world (camera, background, ground, slingshot and band, four characters,
// enemies container, world bounds, music and effects sources), the HUD canvas and the
// CanvasGameManager wired to all of it, on the installed content.
#pragma once

class CanvasGameManager;

// Builds the gameplay scene's objects into the current scene.
void BuildGameplayScene();
