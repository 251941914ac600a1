// Picture and sound headers held against the file and the limits before anything is decoded:
// one case per way a header can lie or a file can be damaged, each with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "platform/formats/png_file.h"
#include "platform/formats/wav_file.h"
#include "tests/platform/formats/media_bytes.h"

namespace {

using namespace media_bytes;

// Writes sound and damaged media files to disk and holds the checkers' answers against the
// expected text. An empty answer means the file is accepted and the info struct holds its
// measures; otherwise the answer is the reason for refusal. Built bytes go through a scratch file
// because Check takes a path.
std::string ScratchFile(const std::string& name, const std::string& bytes) {
  // The process id keeps test processes running at once apart; within one process the same name is
  // overwritten, so each case replaces the last.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("resortera_media_" + std::to_string(::getpid()) + "_" + name))
                         .string();
  WriteBytes(path, bytes);
  return path;
}

std::string ShippedFile(const std::string& relative) {
  return std::string(RESORTERA_SOURCE_DIR) + "/assets/" + relative;
}

struct MediaCase {
  const char* what;
  std::string bytes;
  std::string problem;
};

TEST(PngCheck, ShippedPictureGivesItsSize) {
  png_file::PngInfo info;
  EXPECT_EQ(png_file::Check(ShippedFile("sprites/backgrounds/world9.png"), info), "");
  EXPECT_EQ(info.width, 1600);
  EXPECT_EQ(info.height, 800);
}

TEST(PngCheck, LyingOrDamagedFilesAreRefusedWithTheirReason) {
  const std::string tiny = std::string(8, '\x01');  // stands in for deflate data
  std::string flipped = Png(4, 4, tiny);
  // Counted from the end there are 12 bytes of IEND, 4 of checksum, then the 8 data bytes, so 20
  // back is inside the data and the stored checksum no longer fits.
  flipped[flipped.size() - 20] ^= 0x40;  // a bit of the picture data
  std::string cut = Png(4, 4, tiny);
  // The 16 bytes are the whole IEND chunk (12) and IDAT's checksum (4). All 8 data bytes remain,
  // but the message counts 4, which fits four being set aside for the checksum.
  cut.resize(cut.size() - 16);  // inside IDAT's checksum, IEND gone
  // Some cases are wrong in more than one way and so fix the order of the checks: the header-only
  // picture also lacks IDAT and IEND, yet its size is what is reported. 8192 x 8192 is within the
  // limit, so that case gets as far as the amount of picture data.
  const MediaCase cases[] = {
      {"69-byte file claiming 65535 x 65535", Png(65535, 65535, std::string(4, '\0')),
       "claims 65535 x 65535 pixels; at most 8192 x 8192"},
      {"header-only 16384 x 16384", PngSignature() + Ihdr(16384, 16384),
       "claims 16384 x 16384 pixels; at most 8192 x 8192"},
      {"8192 x 8192 in 8 bytes", Png(8192, 8192, tiny),
       "claims 8192 x 8192 pixels but holds only 8 bytes of picture data"},
      {"zero width", Png(0, 4, tiny), "claims 0 x 4 pixels; at most 8192 x 8192"},
      {"flipped bit", flipped, "chunk IDAT is damaged (checksum mismatch)"},
      {"truncated", cut, "chunk IDAT declares 8 bytes; the file holds 4 more"},
      {"no end chunk", PngSignature() + Ihdr(4, 4) + Chunk("IDAT", tiny),
       "ends before its IEND chunk (truncated)"},
      {"no picture data", PngSignature() + Ihdr(4, 4) + Chunk("IEND", ""),
       "holds no picture data (IDAT)"},
      {"colour type 5", PngSignature() + Ihdr(4, 4, 5) + Chunk("IDAT", tiny) + Chunk("IEND", ""),
       "has an IHDR chunk PNG does not define"},
      {"data before header", PngSignature() + Chunk("IDAT", tiny) + Ihdr(4, 4),
       "does not start with an IHDR chunk"},
      {"not a PNG", "GIF89a and then some", "is not a PNG file"},
      {"empty", "", "is not a PNG file"},
  };
  for (const MediaCase& c : cases) {
    png_file::PngInfo info;
    EXPECT_EQ(png_file::Check(ScratchFile("case.png", c.bytes), info), c.problem) << c.what;
  }
  png_file::PngInfo info;
  EXPECT_EQ(png_file::Check("/nonexistent/picture.png", info), "cannot be read");
}

TEST(WavCheck, ShippedSoundsGiveTheirLength) {
  wav_file::WavInfo info;
  EXPECT_EQ(wav_file::Check(ShippedFile("music/play.wav"), info), "");
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.rate, 22050);
  EXPECT_DOUBLE_EQ(info.seconds, 30.0);
  // Exactly 60 s is still accepted; the 61 s case below is refused.
  EXPECT_EQ(wav_file::Check(ScratchFile("limit.wav", PcmWav(60)), info), "");
  EXPECT_DOUBLE_EQ(info.seconds, 60.0);
}

TEST(WavCheck, LyingOrDamagedFilesAreRefusedWithTheirReason) {
  std::string withList = PcmWav(0.5);
  // A LIST chunk that claims more than the file holds, before the sound.
  withList.insert(12, "LIST" + Le32(100000) + "INFO");
  // Half a second at 8000 Hz is 8000 bytes of sound, 8044 with headers and 8056 with the LIST
  // bytes; less the 12-byte file header and the 8-byte chunk header, 8036 remain.
  const std::string listLeft = std::to_string(withList.size() - 20);
  // The case without a data chunk borrows the 16 format bytes found at offset 20 of a normal file,
  // after the file header and the chunk header.
  const MediaCase cases[] = {
      {"100 bytes declaring 4 GiB", Wav(1, 1, 22050, 16, 0xFFFFFFFFu, std::string(56, '\0')),
       "declares 4294967295 bytes of sound; the file holds 56 more"},
      {"61 s of sound", PcmWav(61), "is 61 s long; at most 60 s"},
      {"chunk past the end", withList,
       "chunk \"LIST\" declares 100000 bytes; the file holds " + listLeft + " more"},
      {"ADPCM", Wav(2, 1, 22050, 4, 4, std::string(4, '\0')),
       "is not PCM (8, 16, 24 or 32 bits) or 32-bit float sound (format 2, 4 bits)"},
      {"no channels", Wav(1, 0, 22050, 16, 0, ""), "has 0 channels; 1 to 8 are accepted"},
      {"1 Hz", Wav(1, 1, 1, 16, 2, std::string(2, '\0')),
       "plays at 1 Hz; 1000 to 192000 are accepted"},
      {"no data chunk",
       "RIFF" + Le32(28) + "WAVEfmt " + Le32(16) + Wav(1, 1, 8000, 16, 0, "").substr(20, 16),
       "has no \"data\" chunk"},
      {"not a WAV", "RIFX1234WAVE", "is not a WAV file"},
  };
  for (const MediaCase& c : cases) {
    wav_file::WavInfo info;
    EXPECT_EQ(wav_file::Check(ScratchFile("case.wav", c.bytes), info), c.problem) << c.what;
  }
}

}  // namespace

namespace {
// The checksum one bit at a time, as PNG defines it.
uint32_t CrcBitByBit(const unsigned char* data, size_t size) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}
}  // namespace

// Known values, and every length from none to past two steps of eight bytes, at every start
// within a step.
TEST(PngCrc, MatchesTheDefinitionAtEveryLengthAndAlignment) {
  const auto* digits = reinterpret_cast<const unsigned char*>("123456789");
  EXPECT_EQ(png_file::Crc(digits, 9), 0xCBF43926u);
  const auto* iend = reinterpret_cast<const unsigned char*>("IEND");
  EXPECT_EQ(png_file::Crc(iend, 4), 0xAE426082u);
  unsigned char bytes[64];
  uint32_t x = 12345;
  for (unsigned char& b : bytes)
    b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  for (size_t start = 0; start < 8; ++start)
    for (size_t size = 0; start + size <= sizeof bytes; ++size)
      ASSERT_EQ(png_file::Crc(bytes + start, size), CrcBitByBit(bytes + start, size))
          << "from " << start << ", " << size << " bytes";
}
