// PNG structure check: chunk walk with CRCs, without inflating the picture.
#include "platform/formats/png_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

namespace png_file {
namespace {

// Each byte is widened before its shift, so a first byte of 0x80 or more never lands in the sign
// bit of an int. The bytes 00 00 01 02 give 258.
uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Samples per pixel of a colour type with its allowed bit depths, or 0 when the pair is not
// one PNG defines.
int Channels(int colourType, int depth) {
  switch (colourType) {
    case 0:  // grey
      return (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16) ? 1 : 0;
    case 3:  // palette
      return (depth == 1 || depth == 2 || depth == 4 || depth == 8) ? 1 : 0;
    case 2:  // RGB
      return (depth == 8 || depth == 16) ? 3 : 0;
    case 4:  // grey + alpha
      return (depth == 8 || depth == 16) ? 2 : 0;
    case 6:  // RGBA
      return (depth == 8 || depth == 16) ? 4 : 0;
    default:
      return 0;
  }
}

// Deflate cannot shrink data by more than about 1032 to 1 (258-byte matches coded in two
// bits); anything that claims more is lying about its size.
constexpr uint64_t kBestDeflateRatio = 1032;

}  // namespace

// Polynomial 0xEDB88320, as PNG defines it.
namespace {
// Eight tables: [0] steps the checksum by one byte, [k] by one byte followed by k zero bytes,
// so eight bytes are taken at once. Every picture of a start is checked whole; a byte at a time
// was a quarter of a start's instructions.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;
CrcTables MakeCrcTables() {
  CrcTables t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (size_t k = 1; k < t.size(); ++k)
    for (uint32_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  return t;
}

uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
}  // namespace

uint32_t Crc(const unsigned char* data, size_t size) {
  static const CrcTables t = MakeCrcTables();
  uint32_t c = 0xFFFFFFFFu;
  for (; size >= 8; data += 8, size -= 8) {
    const uint32_t low = Le32(data) ^ c, high = Le32(data + 4);
    c = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
        t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
  }
  for (; size > 0; ++data, --size) c = t[0][(c ^ *data) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string Check(const std::string& path, PngInfo& info) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be read";
  if (size > kMaxFileBytes) return "is larger than 64 MiB";
  std::vector<unsigned char> bytes(size);
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return "cannot be read";

  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
    return "is not a PNG file";

  // 64 bits, because the products compared at the end outgrow 32: 64 MiB of picture data times
  // 1032 is about 69 billion.
  uint64_t width = 0, height = 0, rowBytes = 0, pictureBytes = 0;
  bool sawHeader = false, sawEnd = false;
  // The start of the next chunk. It never passes size, so the unsigned size - at in the loop
  // cannot wrap.
  size_t at = 8;
  while (!sawEnd) {
    // A chunk takes at least 12 bytes: length, type and checksum, four each.
    if (size - at < 12) return "ends before its IEND chunk (truncated)";
    const uint32_t length = Be32(&bytes[at]);
    const unsigned char* type = &bytes[at + 4];
    std::string name(4, '?');
    for (int i = 0; i < 4; ++i)
      if (type[i] >= 0x20 && type[i] < 0x7F) name[i] = static_cast<char>(type[i]);
    // Once this holds, the chunk's data and the four checksum bytes after it lie inside the
    // buffer, which the reads below rely on.
    if (length > size - at - 12)
      return "chunk " + name + " declares " + std::to_string(length) + " bytes; the file holds " +
             std::to_string(size - at - 12) + " more";
    const unsigned char* data = type + 4;
    // The checksum covers type and data but not the length field, so it starts at type and spans
    // length + 4 bytes.
    if (Crc(type, length + 4) != Be32(data + length))
      return "chunk " + name + " is damaged (checksum mismatch)";
    if (!sawHeader) {
      // The exact length of 13 is what makes reading data[0] to data[12] below valid.
      if (name != "IHDR" || length != 13) return "does not start with an IHDR chunk";
      width = Be32(data);
      height = Be32(data + 4);
      const int depth = data[8], colourType = data[9];
      const int channels = Channels(colourType, depth);
      if (channels == 0 || data[10] != 0 || data[11] != 0 || data[12] > 1)
        return "has an IHDR chunk PNG does not define";
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return "claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; at most " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
      // Bits are rounded up to whole bytes: a 1-bit grey row of 10 pixels takes 1 + (10 + 7) / 8 =
      // 3 bytes.
      rowBytes = 1 + (width * channels * depth + 7) / 8;  // each row starts with a filter byte
      sawHeader = true;
    } else if (name == "IDAT") {
      pictureBytes += length;
    } else if (name == "IEND") {
      sawEnd = true;
    }
    at += 12 + length;
  }
  if (pictureBytes == 0) return "holds no picture data (IDAT)";
  // An 8192 x 8192 RGBA picture of 8 bits unpacks to 32769 * 8192 = 268443648 bytes, so fewer than
  // 260120 bytes of IDAT are refused.
  if (pictureBytes * kBestDeflateRatio < rowBytes * height)
    return "claims " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels but holds only " + std::to_string(pictureBytes) + " bytes of picture data";
  // Written only on success; both sides are at most kMaxSide by now, so they fit an int.
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  return "";
}

}  // namespace png_file
