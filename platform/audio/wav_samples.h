// WavSamples: a WAV file's sound as float samples, for measuring (the mixer keeps its own
// copies in its output format).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct WavSamples {
  std::vector<float> samples;  // interleaved, 1 = full scale
  int channels = 0;
  int rate = 0;  // Hz
};

// Reads any WAV file SDL reads, keeping its rate and channel count; nullopt when the file is
// missing, not a readable WAV or holds no samples.
std::optional<WavSamples> ReadWavSamples(const std::string& path);
