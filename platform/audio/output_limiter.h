// OutputLimiter: the last stage of the mix, so that no pile-up of sounds ever clips.
//
// A look-ahead peak limiter on the true peak: the gain falls along a straight ramp over the
// look-ahead before a peak arrives (no hard edge, so no click or distortion), holds while the
// peaks last and recovers with an exponential release. Channels share one gain, so the
// stereo image does not wander. Audio comes out latency() frames late (about 1.6 ms at
// 44.1 kHz).
//
// Every buffer is sized in the constructor; Process allocates nothing and may run on the
// audio thread.
#pragma once

#include <vector>

#include "platform/audio/loudness.h"

class OutputLimiter {
 public:
  // ceilingDb: highest true peak let through, in dBFS. releaseSeconds: time constant of the
  // gain's recovery. lookaheadSeconds: length of the gain ramp before a peak.
  OutputLimiter(int channels, int rate, float ceilingDb = -1.5f, float releaseSeconds = 0.15f,
                float lookaheadSeconds = 0.0015f);

  // Limits interleaved float samples in place (frames of `channels` samples each).
  void Process(float* samples, int frames);
  // Gain applied to the last frame processed (1 = untouched).
  float gain() const { return gain_; }
  // Frames between a sample going in and coming out.
  int latency() const { return lookahead_ + loudness::TruePeakFilter::kDelay - 1; }
  // Forgets everything in flight (silence in, unity gain).
  void Reset();

 private:
  float ProcessFrame(float* frame);

  int channels_;
  int lookahead_;  // frames of the gain ramp
  float ceiling_;  // linear
  float releaseCoef_;
  float gain_ = 1;

  std::vector<loudness::TruePeakFilter> detectors_;  // one per channel
  std::vector<float> delay_;                         // latency() frames, interleaved
  int delayPos_ = 0;
  float lastPeak_ = 0;  // true peak of the previous interval

  // Sliding minimum of the wanted gain over the look-ahead: a monotonic queue in a ring.
  std::vector<float> minValue_;
  std::vector<long long> minIndex_;
  int minHead_ = 0, minSize_ = 0;
  long long frame_ = 0;

  // Running mean of that minimum over the look-ahead: the ramp.
  std::vector<float> ramp_;
  int rampPos_ = 0;
  double rampSum_ = 0;
};
