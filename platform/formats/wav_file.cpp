// WAV structure check: reads chunk headers only, never the samples.
#include "platform/formats/wav_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace wav_file {
namespace {

uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
// The shift and the "or" happen in int, where the result is at most 0xFFFF, so the cast loses
// nothing.
uint16_t Le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A chunk id for messages: bytes outside printable ASCII become '?'.
std::string Printable(const unsigned char* id) {
  std::string text(4, '?');
  for (int i = 0; i < 4; ++i)
    if (id[i] >= 0x20 && id[i] < 0x7F) text[i] = static_cast<char>(id[i]);
  return text;
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// The format problem of a "fmt " chunk, or "".
std::string ReadFormat(const unsigned char* f, uint32_t length, WavInfo& info) {
  // Fields up to byte 15 are read below, hence the minimum of 16. length is the size the chunk
  // declares, while f is the caller's 40-byte buffer.
  if (length < 16) return "has a \"fmt \" chunk of " + std::to_string(length) + " bytes";
  uint16_t tag = Le16(f);
  // An extensible header names its real format in the first two bytes of its sub-format.
  if (tag == kExtensible) tag = length >= 26 ? Le16(f + 24) : 0;
  // info is filled before the values are judged, so it can hold refused values when a problem is
  // returned.
  info.channels = Le16(f + 2);
  // The cap keeps the cast to int from going negative: 0xFFFFFFFF becomes 1073741824, which the
  // rate check below still refuses.
  info.rate = static_cast<int>(std::min<uint32_t>(Le32(f + 4), 1u << 30));
  const int blockAlign = Le16(f + 12);
  info.bitsPerSample = Le16(f + 14);
  const int bits = info.bitsPerSample;
  const bool pcm = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool real = tag == kFloat && bits == 32;
  if (!pcm && !real)
    return "is not PCM (8, 16, 24 or 32 bits) or 32-bit float sound (format " +
           std::to_string(tag) + ", " + std::to_string(bits) + " bits)";
  if (info.channels < 1 || info.channels > 8)
    return "has " + std::to_string(info.channels) + " channels; 1 to 8 are accepted";
  if (info.rate < 1000 || info.rate > 192000)
    return "plays at " + std::to_string(info.rate) + " Hz; 1000 to 192000 are accepted";
  // One frame is a sample for each channel: 2 channels of 16 bits must declare 4 bytes. The
  // accepted bit depths are all multiples of 8, so the division is exact.
  if (blockAlign != info.channels * bits / 8)
    return "declares " + std::to_string(blockAlign) + " bytes per frame; " +
           std::to_string(info.channels) + " channels of " + std::to_string(bits) + " bits take " +
           std::to_string(info.channels * bits / 8);
  return "";
}

}  // namespace

std::string Check(const std::string& path, WavInfo& info) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be read";
  if (size > kMaxFileBytes) return "is larger than 96 MiB";
  std::ifstream in(path, std::ios::binary);
  unsigned char riff[12];
  if (size < 12 || !in.read(reinterpret_cast<char*>(riff), 12) ||
      std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff + 8), 4) != "WAVE")
    return "is not a WAV file";

  bool sawFormat = false;
  // Follows the stream's position by hand. It stays at or below size, so size - at cannot wrap.
  uintmax_t at = 12;
  for (;;) {
    unsigned char head[8];
    if (size - at < 8 || !in.read(reinterpret_cast<char*>(head), 8))
      return sawFormat ? "has no \"data\" chunk" : "has no \"fmt \" chunk";
    const std::string id = Printable(head);
    const uint32_t length = Le32(head + 4);
    at += 8;
    const uintmax_t left = size - at;
    if (id == "data") {
      // The format must be known first: without it channels and bits could be 0, and the division
      // by frameBytes below would divide by zero.
      if (!sawFormat) return "has its \"data\" chunk before its \"fmt \" chunk";
      if (length > left)
        return "declares " + std::to_string(length) + " bytes of sound; the file holds " +
               std::to_string(left) + " more";
      const uint32_t frameBytes = static_cast<uint32_t>(info.channels * info.bitsPerSample / 8);
      info.dataBytes = length;
      // The integer division drops an incomplete last frame: 10 bytes in frames of 4 count as 2
      // frames. At 44100 Hz, 176400 such bytes last 1 second.
      info.seconds = static_cast<double>(length / frameBytes) / info.rate;
      if (info.seconds > kMaxSeconds)
        return "is " + std::to_string(static_cast<long long>(info.seconds)) + " s long; at most " +
               std::to_string(static_cast<int>(kMaxSeconds)) + " s";
      return "";
    }
    if (length > left)
      return "chunk \"" + id + "\" declares " + std::to_string(length) + " bytes; the file holds " +
             std::to_string(left) + " more";
    if (id == "fmt ") {
      // Zero-filled and capped at 40 bytes, so a long chunk cannot overrun it and a short one
      // leaves zeros behind; the rest of a long chunk is skipped after the format check.
      unsigned char format[40] = {};
      const uint32_t readBytes = std::min<uint32_t>(length, sizeof format);
      if (!in.read(reinterpret_cast<char*>(format), readBytes)) return "cannot be read";
      if (std::string problem = ReadFormat(format, length, info); !problem.empty()) return problem;
      sawFormat = true;
      in.seekg(static_cast<std::streamoff>(length - readBytes), std::ios::cur);
    } else {
      in.seekg(static_cast<std::streamoff>(length), std::ios::cur);
    }
    // Chunks are padded to an even size; a missing last pad byte ends the walk.
    if (length & 1u) in.seekg(1, std::ios::cur);
    // Without the cap, an odd last chunk lacking its pad byte would put at one past size, and size
    // - at would wrap to a huge number instead of ending the walk.
    at = std::min<uintmax_t>(size, at + length + (length & 1u));
  }
}

}  // namespace wav_file
