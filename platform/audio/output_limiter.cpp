// OutputLimiter: true-peak detector, sliding minimum of the wanted gain, a running mean of
// that minimum as the attack ramp, and the release.
//
// Why the ramp is safe: the minimum over the last L frames, averaged over the last L frames,
// is at most the wanted gain of the frame L - 1 back, since every one of the averaged minima
// saw that frame. Delaying the audio by that much (plus the detector's own delay) puts each
// frame under a gain no higher than it needs.
#include "platform/audio/output_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

OutputLimiter::OutputLimiter(int channels, int rate, float ceilingDb, float releaseSeconds,
                             float lookaheadSeconds)
    : channels_(std::max(1, channels)),
      lookahead_(
          std::max(1, static_cast<int>(std::lround(lookaheadSeconds * static_cast<float>(rate))))),
      ceiling_(std::pow(10.0f, ceilingDb / 20.0f)),
      releaseCoef_(std::exp(-1.0f / std::max(1.0f, releaseSeconds * static_cast<float>(rate)))),
      detectors_(static_cast<size_t>(channels_)),
      delay_(static_cast<size_t>(latency() * channels_)),
      minValue_(static_cast<size_t>(lookahead_ + 1)),
      minIndex_(static_cast<size_t>(lookahead_ + 1)),
      ramp_(static_cast<size_t>(lookahead_)) {
  Reset();
}

void OutputLimiter::Reset() {
  for (auto& d : detectors_) d.Clear();
  std::fill(delay_.begin(), delay_.end(), 0.0f);
  delayPos_ = 0;
  lastPeak_ = 0;
  minHead_ = minSize_ = 0;
  frame_ = 0;
  std::fill(ramp_.begin(), ramp_.end(), 1.0f);
  rampPos_ = 0;
  rampSum_ = lookahead_;
  gain_ = 1;
}

float OutputLimiter::ProcessFrame(float* frame) {
  // Wanted gain for the sample kDelay frames back, from the true peak on either side of it.
  float peak = 0;
  for (int c = 0; c < channels_; ++c)
    peak = std::max(peak, detectors_[static_cast<size_t>(c)].Push(frame[c]));
  const float around = std::max(peak, lastPeak_);
  lastPeak_ = peak;
  const float want = around > ceiling_ ? ceiling_ / around : 1.0f;

  // Sliding minimum over the last lookahead_ frames.
  const int capacity = lookahead_ + 1;
  while (minSize_ > 0) {
    const int back = (minHead_ + minSize_ - 1) % capacity;
    if (minValue_[static_cast<size_t>(back)] < want) break;
    --minSize_;
  }
  const int slot = (minHead_ + minSize_) % capacity;
  minValue_[static_cast<size_t>(slot)] = want;
  minIndex_[static_cast<size_t>(slot)] = frame_;
  ++minSize_;
  while (minIndex_[static_cast<size_t>(minHead_)] <= frame_ - lookahead_) {
    minHead_ = (minHead_ + 1) % capacity;
    --minSize_;
  }
  const float minimum = minValue_[static_cast<size_t>(minHead_)];
  ++frame_;

  // The ramp, then the release (which only ever lags below the ramp).
  rampSum_ += minimum - ramp_[static_cast<size_t>(rampPos_)];
  ramp_[static_cast<size_t>(rampPos_)] = minimum;
  rampPos_ = (rampPos_ + 1) % lookahead_;
  const float ramped = std::min(1.0f, static_cast<float>(rampSum_ / lookahead_));
  gain_ = ramped < gain_ ? ramped : ramped + (gain_ - ramped) * releaseCoef_;
  return gain_;
}

void OutputLimiter::Process(float* samples, int frames) {
  const int latencyFrames = latency();
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<ptrdiff_t>(f) * channels_;
    const float gain = ProcessFrame(frame);
    float* delayed = delay_.data() + static_cast<ptrdiff_t>(delayPos_) * channels_;
    for (int c = 0; c < channels_; ++c) {
      const float in = frame[c];
      frame[c] = delayed[c] * gain;
      delayed[c] = in;
    }
    delayPos_ = (delayPos_ + 1) % latencyFrames;
  }
}
