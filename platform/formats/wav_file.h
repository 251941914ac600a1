// WAV files checked before anything is loaded: the chunk sizes the file declares are held
// against its real size and the sound's length against a limit, so a header that lies cannot
// make a loader ask for gigabytes.
#pragma once

#include <cstdint>
#include <string>

namespace wav_file {

// Longest sound accepted (seconds).
inline constexpr double kMaxSeconds = 60;
// Largest WAV file read (bytes): a minute of 8-channel 32-bit sound at 48 kHz is 88 MiB.
inline constexpr uintmax_t kMaxFileBytes = 96u << 20;

struct WavInfo {
  int channels = 0;
  int rate = 0;  // frames per second
  int bitsPerSample = 0;
  uint32_t dataBytes = 0;
  double seconds = 0;
};

// Checks the file at path: a RIFF/WAVE file whose chunks lie inside it, a PCM (8, 16, 24 or
// 32 bits) or 32-bit float "fmt " chunk with 1 to 8 channels at 1 kHz to 192 kHz, and a "data"
// chunk after it that the file really holds, at most kMaxSeconds long. Returns "" and fills
// info, or the problem, e.g. "declares 4294967295 bytes of sound; the file holds 56 more".
std::string Check(const std::string& path, WavInfo& info);

}  // namespace wav_file
