// Review aid: measures sound files the way the generator and the game's tests do.
#pragma once

#include <string>
#include <vector>

namespace asset_gen {

// Prints one line per file: length, integrated loudness, sample and true peak, frames at or
// past full scale and the mean (DC). FILE.raw is read as the game's disk recording (float
// stereo at 44100 Hz); anything else as WAV. Returns false when a file cannot be read.
bool MeterFiles(const std::vector<std::string>& files);

}  // namespace asset_gen
