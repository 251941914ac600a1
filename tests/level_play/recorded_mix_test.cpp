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

// The first frame that is not silent, in seconds: the music starts with the level, so this is
// the level's time 0 in the file (the device runs from the game's start, before the level).
double FirstSound(const std::vector<float>& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (std::fabs(s[i]) > 1e-4f) return static_cast<double>(i / kChannels) / kRate;
  return -1;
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

// A folder of this process (other checkouts on the machine run the same tests), removed after.
class RecordedMix : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Plays `args` headless through SDL's disk driver (`env`: more of its settings) and returns
  // the recording.
  std::vector<float> Record(const std::string& args, const std::string& env = "") {
    const std::string file = (dir_ / "mix.raw").string();
    const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file + " " + env + " " +
                                RESORTERA_BINARY + " --headless --data-dir " +
                                (dir_ / "data").string() + " " + args + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadRecording(file);
  }

  const std::filesystem::path dir_ =
      ::testing::TempDir() + "recorded_mix_" + std::to_string(::getpid());
};

TEST_F(RecordedMix, ATankChainOnLevelSixNeverReachesFullScale) {
  const int level = LevelOf("levels/w7/012.json");
  ASSERT_GT(level, 0) << "the two-tank level is listed";
  // The pieces land 3 s in; the balls fall on the two tanks a second later.
  const std::vector<float> mix =
      Record("--level " + std::to_string(level) +
             " --frames 420 --drop 9,-1,0,-12@4 --drop 13.3,-1,0,-12@4.3");
  // Times in the level, wherever its start fell in the file (a slow start leaves more silence
  // before it).
  const double start = FirstSound(mix);
  ASSERT_GE(start, 0.0) << "something was heard";
  ASSERT_GT(mix.size(), static_cast<size_t>((start + 6) * kRate * kChannels));

  // The chain was heard: the seconds of blasts are much louder than the music before them.
  const double music = Power(mix, start + 1.0, start + 2.5),
               blasts = Power(mix, start + 4.2, start + 5.7);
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
}

// An audio thread that comes late (a busy machine; here the driver waits about nine times a
// buffer's length between buffers) still gets all of the game's time in sound: the game waits
// for it instead of running ahead, which had cut the recording short and put sounds early.
TEST_F(RecordedMix, ADeviceSlowerThanRealTimeStillHoldsTheWholeRun) {
  const std::vector<float> mix = Record("--level 1 --frames 30", "SDL_DISKAUDIODELAY=200");
  EXPECT_GE(static_cast<double>(mix.size() / kChannels) / kRate, 30 / 60.0);
}

}  // namespace
