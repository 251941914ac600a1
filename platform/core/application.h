// Application: quit request, frame pacing settings and the persistent data folder.
#pragma once

#include <string>

struct Application {
  // Asks the running loop to stop after the current frame.
  static void Quit();
  // True once Quit has been called.
  static bool IsQuitting();
  // Clears the quit request (a new run, or a test).
  static void ResetQuit();

  // Frames per second the windowed loop aims for; -1 means as fast as possible. Headless
  // runs store it but do not pace.
  static int targetFrameRate;

  // Folder where the save file and the preference store live. Defaults to SDL's per-user
  // preference path for the game; SetPersistentDataPath overrides it (--data-dir).
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
};

struct QualitySettings {
  // 0: no vertical sync; 1: wait for every vertical blank.
  static int vSyncCount;
};
