// Reading a sound file's samples for measuring: a file that holds no samples reads as nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/audio/wav_samples.h"
#include "tests/run_binary.h"

namespace {

void PutLe(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit mono PCM file at 22050 Hz whose data chunk declares `dataBytes` and is followed by
// `after` zero bytes.
std::string PcmWav(uint32_t dataBytes, uint32_t after) {
  std::string b = "RIFF";
  PutLe(b, 36 + after, 4);
  b += "WAVEfmt ";
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, 1, 2);  // mono
  PutLe(b, 22050, 4);
  PutLe(b, 22050 * 2, 4);
  PutLe(b, 2, 2);
  PutLe(b, 16, 2);
  b += "data";
  PutLe(b, dataBytes, 4);
  b.append(after, '\0');
  return b;
}

// A data chunk that declares no bytes, whatever follows it, holds nothing to measure; one of
// two samples reads as two.
TEST(WavSamples, AFileOfNoSamplesReadsAsNothing) {
  const std::string path = ScratchPath("samples.wav");
  std::ofstream(path, std::ios::binary) << PcmWav(0, 200);
  EXPECT_FALSE(ReadWavSamples(path).has_value());
  std::ofstream(path, std::ios::binary) << PcmWav(4, 4);
  const auto two = ReadWavSamples(path);
  std::remove(path.c_str());
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->samples.size(), 2u);
  EXPECT_EQ(two->rate, 22050);
}

}  // namespace
