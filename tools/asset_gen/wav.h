// Minimal RIFF/WAVE writer: 16-bit PCM, mono.
#pragma once

#include <string>
#include <vector>

namespace asset_gen {

// Rate of most sounds and the music; sounds with a bright top (glass, ice) use kHighRate.
constexpr int kSampleRate = 22050;
constexpr int kHighRate = 44100;

// Writes samples (-1..1, clipped) as 16-bit mono PCM at `rate` Hz.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace asset_gen
