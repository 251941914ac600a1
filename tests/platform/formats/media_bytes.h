// Hand-built PNG and WAV files for the tests of damaged and hostile media: every chunk can be
// given any size or content, and the PNG checksums are right unless a test spoils them.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/formats/png_file.h"

namespace media_bytes {

inline std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
inline std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
inline std::string Le16(uint16_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

// One PNG chunk with its length and a correct CRC.
inline std::string Chunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uint32_t crc = png_file::Crc(reinterpret_cast<const unsigned char*>(body.data()), body.size());
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(crc);
}

inline std::string PngSignature() {
  return std::string("\x89PNG\r\n\x1a\n", 8);
}

// IHDR of an 8-bit picture of the given colour type (6: RGBA).
inline std::string Ihdr(uint32_t width, uint32_t height, char colourType = 6, char depth = 8) {
  return Chunk("IHDR", Be32(width) + Be32(height) + std::string{depth, colourType, 0, 0, 0});
}

// A PNG of width x height whose picture data is `idat` (not necessarily valid deflate).
inline std::string Png(uint32_t width, uint32_t height, const std::string& idat) {
  return PngSignature() + Ihdr(width, height) + Chunk("IDAT", idat) + Chunk("IEND", "");
}

// A WAV: RIFF header, a "fmt " chunk and a "data" chunk that declares dataBytes but holds
// `samples`.
inline std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                       uint32_t dataBytes, const std::string& samples) {
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  std::string fmt =
      Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits);
  std::string body =
      "WAVE" + std::string("fmt ") + Le32(16) + fmt + "data" + Le32(dataBytes) + samples;
  return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// 16-bit mono PCM of the given length in seconds, silent.
inline std::string PcmWav(double seconds, uint32_t rate = 8000) {
  const auto bytes = static_cast<uint32_t>(seconds * rate) * 2;
  return Wav(1, 1, rate, 16, bytes, std::string(bytes, '\0'));
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace media_bytes
