// Audio benchmark: the cost of the output limiter per device buffer, and heap allocations
// (main loop and audio thread) with SDL's disk driver playing in real time, the way a player's
// device would take it: first the whole game through level 6's tank chain, then the mixer
// alone under a stream of one-shots, retrigger merges, fades and volume changes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/alloc_counter.h"
#include "content/game_content.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/output_limiter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "scenes/game_boot.h"
#include "scenes/sandbox.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kChainFrom = 4.0f;  // the balls reach the tanks just after
constexpr float kChainTo = 7.0f;

void BM_LimiterBuffer(benchmark::State& state) {
  OutputLimiter limiter(2, kRate);
  std::vector<float> loud(kBufferFrames * 2);
  for (size_t i = 0; i < loud.size(); ++i)
    loud[i] =
        2.5f * std::sin(static_cast<float>(i) * 0.031f) * std::sin(static_cast<float>(i) * 0.0007f);
  std::vector<float> buffer = loud;
  for (auto _ : state) {
    buffer = loud;
    limiter.Process(buffer.data(), kBufferFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["frames_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBufferFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LimiterBuffer)->Unit(benchmark::kMicrosecond);

// Runs frames of the open scene in real time until Time::time reaches `until`.
void PlayUntil(float until, std::chrono::steady_clock::time_point start, int& frame) {
  while (Time::time < until - 1e-4f) {
    Engine::RunFrame(kDt);
    ++frame;
    std::this_thread::sleep_until(start +
                                  std::chrono::duration<double>(static_cast<float>(frame) * kDt));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  SetMinimumLogLevel(LogLevel::kError);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  if (!BootGame({.headless = true})) return 1;
  const bool heard = Audio::HasDevice();
  Random::InitState(12345);
  if (!OpenGameplayLevel(6)) return 1;
  ScheduleDrop(4.0f, {9, -1}, {0, -12});
  ScheduleDrop(4.3f, {14, -1}, {0, -12});
  const auto start = std::chrono::steady_clock::now();
  int frame = 0;
  PlayUntil(kChainFrom, start, frame);
  const long long before = alloc_counter::Count();
  const int firstFrame = frame;
  PlayUntil(kChainTo, start, frame);
  const long long made = alloc_counter::Count() - before;
  const int frames = frame - firstFrame;
  Engine::Reset();

  // The mixer alone, with the device running: one-shots of every clip in turn on every frame
  // (so the retrigger cap merges some), the music restarted with its fade-in each second, and
  // volumes and mixer parameters moving.
  GameObject* speaker = GameObject::Create("speaker");
  auto* effects = speaker->AddComponent<AudioSource>();
  auto* music = speaker->AddComponent<AudioSource>();
  music->group = MixerGroup::kMusic;
  music->clip = AudioClips::Get("music/play");
  music->loop = true;
  music->fadeIn = Audio::kSceneFadeInSeconds;
  const GameContent* content = Content::Get();
  std::vector<const AudioClip*> clips;
  for (const AudioClip* c : content->config.audiosEfectos)
    if (c) clips.push_back(c);
  for (const AudioClip* c : content->config.audios)
    if (c) clips.push_back(c);
  Engine::RunFrame(kDt);
  const auto mixStart = std::chrono::steady_clock::now();
  const long long mixBefore = alloc_counter::Count();
  constexpr int kMixFrames = 300;
  for (int f = 0; f < kMixFrames; ++f) {
    for (int k = 0; k < 3; ++k)
      effects->PlayOneShot(clips[static_cast<size_t>(f * 3 + k) % clips.size()],
                           0.3f + 0.2f * static_cast<float>(k));
    effects->PlayOneShot(clips[0]);
    if (f % 60 == 0) music->Play();
    music->SetVolume(0.5f + 0.5f * static_cast<float>(f % 30) / 30.0f);
    AudioMixer::SetFloat("SonidosEfectos", -static_cast<float>(f % 10));
    Engine::RunFrame(kDt);
    std::this_thread::sleep_until(mixStart +
                                  std::chrono::duration<double>(static_cast<float>(f + 1) * kDt));
  }
  const long long mixMade = alloc_counter::Count() - mixBefore;
  Engine::Reset();
  Audio::Shutdown();

  std::printf(
      "level 6 tank chain, %d frames heard through the %s: %lld allocations in the "
      "whole game\n",
      frames, heard ? "disk driver" : "silent output (no disk driver)", made);
  std::printf("mixer alone: %d frames, %d one-shots a frame, %lld allocations\n", kMixFrames, 4,
              mixMade);
  const double perFrame = alloc_counter::kActive ? static_cast<double>(mixMade) / kMixFrames : -1;
  std::printf("goal audio_allocations_per_frame %g 0 %s\n", perFrame,
              heard && perFrame == 0 ? "ok" : "short");
  return 0;
}
