// The game's scenes, registered with the engine in build-index order.
#pragma once

// Registers every scene of the game with the SceneManager (once per process).
void RegisterGameScenes();
