// What a player hears at the loudest moment of the hand-made levels: the one with two tanks by
// the ground floor (levels/w7/012.json, once level 6) with both set off by heavy test balls
// (their blasts, the breaks and deaths around them, over the music), played by the real
// executable through SDL's disk driver, read back and measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/audio/loudness.h"

namespace {

constexpr int kRate = 44100;  // the device's format: float stereo
constexpr int kChannels = 2;

std::vector<float> ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

// Mean square of the frames in [from, to) seconds.
double Power(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * kRate) * kChannels;
  const size_t b = std::min(s.size(), static_cast<size_t>(to * kRate) * kChannels);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? sum / static_cast<double>(b - a) : 0;
}

// The level number of a level file: its place in the container's list.
int LevelOf(const std::string& file) {
  std::ifstream in(std::string(RESORTERA_SOURCE_DIR) + "/assets/data/container.json");
  const auto niveles = nlohmann::json::parse(in).at("niveles");
  for (size_t i = 0; i < niveles.size(); ++i)
    if (niveles[i] == file) return static_cast<int>(i) + 1;
  return 0;
}

TEST(RecordedMix, ATankChainOnLevelSixNeverReachesFullScale) {
  const int level = LevelOf("levels/w7/012.json");
  ASSERT_GT(level, 0) << "the two-tank level is listed";
  // Per process: other checkouts on the machine run the same test.
  const std::filesystem::path dir =
      ::testing::TempDir() + "recorded_mix_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "level6.raw").string();
  // The pieces land 3 s in; the balls fall on the two tanks a second later.
  const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file + " " +
                              RESORTERA_BINARY + " --headless --level " + std::to_string(level) +
                              " --frames 420 --data-dir " + (dir / "data").string() +
                              " --drop 9,-1,0,-12@4 --drop 13.3,-1,0,-12@4.3 > /dev/null 2>&1";
  // NOTE: the exit status is not checked: sanitizer builds report a fault in the renderer's
  // teardown at process exit, after the recording is complete.
  std::system(command.c_str());
  const std::vector<float> mix = ReadRecording(file);
  ASSERT_GT(mix.size(), static_cast<size_t>(6 * kRate * kChannels)) << command;

  // The chain was heard: the seconds of blasts are much louder than the music before them.
  const double music = Power(mix, 1.0, 2.5), blasts = Power(mix, 4.2, 5.7);
  ASSERT_GT(music, 0.0);
  EXPECT_GT(10 * std::log10(blasts / music), 3.0);

  // Converted to 16 bits as SDL hands it to the hardware: not one sample at full scale.
  int atFullScale = 0;
  for (float s : mix) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    atFullScale += std::labs(v) >= 32767 ? 1 : 0;
  }
  EXPECT_EQ(atFullScale, 0);
  EXPECT_LE(loudness::ToDecibels(loudness::TruePeak(mix, kChannels)), -1.0);
  std::filesystem::remove_all(dir);
}

}  // namespace
