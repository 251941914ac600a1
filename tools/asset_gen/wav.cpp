// RIFF/WAVE writer with explicit little-endian fields so output is byte-identical
// on every host.
#include "tools/asset_gen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace asset_gen {

namespace {

void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
}

// Copies exactly four characters without the terminator, so the tag must have at least four; "fmt
// " needs its trailing space.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own eight-byte header: three samples give 6 data bytes, 42 here
  // and a 50-byte file.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping before scaling keeps the result within -32767..32767, so the narrowing to int16_t
    // cannot overflow; 0.5 scales to 16383.5 and rounds to 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A failed open leaves the stream in a failed state, so it returns false here too.
  return static_cast<bool>(f);
}

}  // namespace asset_gen
