// The meters (integrated loudness, true peak) against signals whose values are known, and the
// output limiter on pile-ups that would clip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/loudness.h"
#include "platform/audio/output_limiter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Interleaved sine of `seconds` on every channel.
std::vector<float> Sine(double hz, double amplitude, double seconds, int rate, int channels = 1,
                        double phase = 0) {
  const size_t frames = static_cast<size_t>(std::lround(seconds * rate));
  std::vector<float> out(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out[i * channels + c] = static_cast<float>(
          amplitude * std::sin(2 * kPi * hz * static_cast<double>(i) / rate + phase));
  return out;
}

TEST(Loudness, IntegratedLoudnessOfKnownSignals) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    int channels;
    int rate;
    double lufs;
  } cases[] = {
      // The reference point: a full-scale 997 Hz sine on one channel reads -3.01 LUFS.
      {"full-scale sine, mono, 48 kHz", Sine(997, 1.0, 3.0, 48000), 1, 48000, -3.01},
      {"the same on both channels", Sine(997, 1.0, 3.0, 48000, 2), 2, 48000, 0.0},
      {"20 dB lower, 44.1 kHz", Sine(997, 0.1, 3.0, 44100), 1, 44100, -23.01},
      {"22.05 kHz, as the sound files are", Sine(997, 0.1, 3.0, 22050), 1, 22050, -23.01},
      {"a 200 ms click is one padded block", Sine(997, 0.1, 0.2, 48000), 1, 48000, -23.01 - 3.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(loudness::IntegratedLufs(c.samples, c.channels, c.rate), c.lufs, 0.15);
  }
  // K-weighting: the head's shelf lifts the highs by up to 4 dB, the low cut takes 20 Hz down
  // by over 10 dB.
  const double highs = loudness::IntegratedLufs(Sine(8000, 0.1, 3.0, 48000), 1, 48000) + 23.01;
  EXPECT_GT(highs, 3.0);
  EXPECT_LT(highs, 4.1);
  EXPECT_LT(loudness::IntegratedLufs(Sine(20, 0.1, 3.0, 48000), 1, 48000), -23.01 - 10.0);
  EXPECT_EQ(loudness::IntegratedLufs(std::vector<float>(48000, 0.0f), 1, 48000),
            loudness::kSilenceLufs);
  EXPECT_EQ(loudness::IntegratedLufs({}, 1, 48000), loudness::kSilenceLufs);
}

TEST(Loudness, GatesLeaveOutSilenceAndQuietPassages) {
  // A tone followed by as long a silence reads as the tone alone: the absolute gate drops
  // the silent blocks. A passage 30 dB under it is dropped by the relative gate. (The blocks
  // across the tone's end count in part, as they should.)
  std::vector<float> tone = Sine(997, 0.1, 10.0, 48000);
  std::vector<float> withSilence = tone;
  withSilence.resize(tone.size() * 2, 0.0f);
  std::vector<float> withQuiet = tone;
  for (float s : Sine(997, 0.1 * std::pow(10.0, -30.0 / 20), 10.0, 48000)) withQuiet.push_back(s);
  const double alone = loudness::IntegratedLufs(tone, 1, 48000);
  EXPECT_NEAR(loudness::IntegratedLufs(withSilence, 1, 48000), alone, 0.1);
  EXPECT_NEAR(loudness::IntegratedLufs(withQuiet, 1, 48000), alone, 0.1);
}

TEST(Loudness, TruePeakFindsThePeaksBetweenSamples) {
  // A sine at a quarter of the rate, sampled 45 degrees off its crests: every sample is at
  // 0.707, the wave itself reaches 1.
  std::vector<float> offset = Sine(11025, 1.0, 0.1, 44100, 1, kPi / 4);
  EXPECT_NEAR(loudness::SamplePeak(offset), 0.7071f, 1e-3f);
  EXPECT_NEAR(loudness::TruePeak(offset, 1), 1.0f, 0.03f);
  // Low frequencies have no such overs: the true peak is the sample peak.
  std::vector<float> low = Sine(100, 0.5, 0.1, 44100, 2);
  EXPECT_NEAR(loudness::TruePeak(low, 2), loudness::SamplePeak(low), 2e-3f);
  EXPECT_NEAR(loudness::ToDecibels(0.5), -6.0206, 1e-3);
}

// Bursts of noise-like chords summed far past full scale, as many effects at once give.
std::vector<float> PileUp(int rate, int channels) {
  std::vector<float> out = Sine(220, 0.3, 2.0, rate, channels);
  const double hz[] = {97, 331, 1210, 4700, 9100};
  for (int burst = 0; burst < 4; ++burst) {
    const size_t at = static_cast<size_t>(rate * (0.3 + 0.35 * burst)) * channels;
    for (double f : hz) {
      std::vector<float> b = Sine(f * (1 + 0.1 * burst), 0.9, 0.3, rate, channels, burst);
      for (size_t i = 0; i < b.size() && at + i < out.size(); ++i) {
        const double decay = std::exp(-static_cast<double>(i / channels) / (0.08 * rate));
        out[at + i] += static_cast<float>(b[i] * decay);
      }
    }
  }
  return out;
}

TEST(OutputLimiter, KeepsAPileUpUnderTheCeilingWithoutClipping) {
  constexpr int kRate = 44100, kChannels = 2;
  std::vector<float> in = PileUp(kRate, kChannels);
  ASSERT_GT(loudness::SamplePeak(in), 3.0f);  // about +10 dBFS: it would clip hard
  OutputLimiter limiter(kChannels, kRate, -1.5f);
  std::vector<float> out = in;
  // In device-sized pieces, as the mixer hands them over.
  for (size_t at = 0; at < out.size(); at += 1024 * kChannels) {
    const size_t n = std::min<size_t>(1024 * kChannels, out.size() - at);
    limiter.Process(out.data() + at, static_cast<int>(n / kChannels));
  }
  EXPECT_LT(loudness::SamplePeak(out), 1.0f);
  EXPECT_LE(loudness::ToDecibels(loudness::TruePeak(out, kChannels)), -1.0);
  // Loud passages stay loud: the limiter lowers the peaks, it does not mute.
  EXPECT_GT(loudness::ToDecibels(loudness::SamplePeak(out)), -2.0);
}

TEST(OutputLimiter, LeavesQuietSoundUntouchedAndRecoversAfterAPeak) {
  constexpr int kRate = 44100, kChannels = 2;
  OutputLimiter limiter(kChannels, kRate, -1.5f, 0.15f);
  // Quiet: out is in, late by latency() frames, bit for bit.
  std::vector<float> quiet = Sine(440, 0.5, 0.2, kRate, kChannels);
  std::vector<float> out = quiet;
  limiter.Process(out.data(), static_cast<int>(out.size() / kChannels));
  const size_t late = static_cast<size_t>(limiter.latency()) * kChannels;
  for (size_t i = 0; i + late < out.size(); i += 97) ASSERT_FLOAT_EQ(out[i + late], quiet[i]);
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);

  // A loud moment only in the left channel lowers both: the image holds still.
  std::vector<float> loud = Sine(440, 0.5, 0.1, kRate, kChannels);
  for (size_t i = 0; i < loud.size(); i += kChannels) loud[i] *= 4;
  limiter.Process(loud.data(), static_cast<int>(loud.size() / kChannels));
  EXPECT_LT(limiter.gain(), 0.5f);
  // A second of quiet afterwards brings the gain back (release 0.15 s).
  std::vector<float> after = Sine(440, 0.5, 1.0, kRate, kChannels);
  limiter.Process(after.data(), static_cast<int>(after.size() / kChannels));
  EXPECT_GT(limiter.gain(), 0.99f);

  limiter.Reset();
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

}  // namespace
