// Review aid: the loudness and peak meters over files.
#include "tools/asset_gen/meter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/loudness.h"
#include "platform/audio/wav_samples.h"

namespace asset_gen {

namespace {

// The recording has no header, so channels and rate are fixed here. Bytes left over after the last
// whole float are dropped: 10 bytes give 2 samples.
std::optional<WavSamples> ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavSamples out;
  out.channels = 2;
  out.rate = 44100;
  out.samples.resize(bytes.size() / sizeof(float));
  // Copying the bytes avoids reading them through a misaligned float pointer; they are taken in
  // the machine's own byte order.
  std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * sizeof(float));
  return out;
}

// The size test must come first, or the unsigned subtraction would wrap for a short name.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool MeterFiles(const std::vector<std::string>& files) {
  bool ok = true;
  std::printf("%-40s %7s %8s %8s %8s %8s %9s\n", "file", "seconds", "LUFS", "peak", "true pk",
              "clipped", "mean");
  for (const std::string& file : files) {
    auto pcm = EndsWith(file, ".raw") ? ReadRecording(file) : ReadWavSamples(file);
    // The channel test also protects the division by the channel count below. A bad file makes the
    // result false, but the remaining files are still measured.
    if (!pcm || pcm->channels < 1) {
      std::fprintf(stderr, "meter: cannot read %s\n", file.c_str());
      ok = false;
      continue;
    }
    const size_t frames = pcm->samples.size() / static_cast<size_t>(pcm->channels);
    size_t clipped = 0;
    double sum = 0;
    for (size_t f = 0; f < frames; ++f) {
      // Kept per frame, so a stereo frame with both channels at full scale counts once.
      bool over = false;
      for (int c = 0; c < pcm->channels; ++c) {
        const float s = pcm->samples[f * pcm->channels + c];
        over = over || std::fabs(s) >= 1.0f;
        // Channels are summed together, so a steady +0.1 on the left and -0.1 on the right shows a
        // mean of 0.
        sum += s;
      }
      clipped += over ? 1 : 0;
    }
    std::printf("%-40s %7.2f %8.2f %8.2f %8.2f %8zu %9.4f\n", file.c_str(),
                static_cast<double>(frames) / pcm->rate,
                loudness::IntegratedLufs(pcm->samples, pcm->channels, pcm->rate),
                loudness::ToDecibels(loudness::SamplePeak(pcm->samples)),
                loudness::ToDecibels(loudness::TruePeak(pcm->samples, pcm->channels)), clipped,
                pcm->samples.empty() ? 0.0 : sum / static_cast<double>(pcm->samples.size()));
  }
  return ok;
}

}  // namespace asset_gen
