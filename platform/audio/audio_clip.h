// AudioClip: a sound loaded once from a WAV file. Content refers to clips by name (their path
// under assets/sounds or assets/music without ".wav").
#pragma once

#include <string>

struct AudioClip {
  std::string name;
  float length = 0;       // seconds
  void* chunk = nullptr;  // mixer data; null when no sound device (calls stay silent)
};
