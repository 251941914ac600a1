// Minimal RIFF/WAVE writer: 16-bit PCM, mono.
#pragma once

#include <string>
#include <vector>

namespace asset_gen {

constexpr int kSampleRate = 22050;

// Writes samples (-1..1, clipped) as 16-bit mono PCM at kSampleRate Hz.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace asset_gen
