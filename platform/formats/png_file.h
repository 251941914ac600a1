// PNG files checked before anything is decoded: the header's claims are held against the
// file's real size and against a limit, and every chunk against its checksum, so a damaged
// or hostile picture is refused before any pixel memory is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace png_file {

// Widest and tallest picture accepted (pixels).
inline constexpr uint32_t kMaxSide = 8192;
// Largest PNG file read (bytes).
inline constexpr uintmax_t kMaxFileBytes = 64u << 20;

struct PngInfo {
  int width = 0, height = 0;  // pixels
};

// Checks the file at path: PNG signature, a valid IHDR first (size within kMaxSide, a known
// colour type and bit depth), every chunk inside the file with a matching CRC, picture data
// (IDAT) present and large enough to hold the claimed pixels even at deflate's best ratio, and
// an IEND chunk. Returns "" and fills info, or the problem, e.g.
//   "claims 65535 x 65535 pixels; at most 8192 x 8192".
std::string Check(const std::string& path, PngInfo& info);

// The CRC-32 PNG keeps after each chunk, over the chunk's type and data.
uint32_t Crc(const unsigned char* data, size_t size);

}  // namespace png_file
