// Audio device: opened in float, so that the voices add up without clipping; the output
// limiter, hooked in after SDL_mixer has summed its channels, brings every peak under the
// ceiling before SDL converts to what the hardware takes.
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <string>

#include "platform/audio/output_limiter.h"
#include "platform/core/log.h"
#include "platform/core/side_work.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Made when the device opens; used on the audio thread only while it is open.
std::optional<OutputLimiter> g_limiter;
int g_channels = 2;
int g_rate = kRate;
std::atomic<long long> g_framesMixed{0};  // written by the audio thread
// The mixer's opening: written by the opening thread, read after it is joined. Declared after
// what it writes, so that at exit it is joined before those are destroyed.
std::string g_openProblem;
SideWork g_opening;

void LimitOutput(void* /*unused*/, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float)) / g_channels;
  g_limiter->Process(reinterpret_cast<float*>(stream), frames);
  g_framesMixed.fetch_add(frames, std::memory_order_relaxed);
}

// SDL opens "disk" and "dummy" only when they are named, so a headless run with no driver
// named stays silent without starting the audio subsystem.
bool DriverNamed() {
  const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER);  // also reads SDL_AUDIODRIVER
  return named && *named;
}

}  // namespace

namespace audio_device {

bool BeginOpen(AudioOutput output) {
  if (output == AudioOutput::kSilent) return false;
  if (output == AudioOutput::kHeadless && !DriverNamed()) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("no audio: %s", SDL_GetError());
    return false;
  }
  // SDL has matched the name (any case, the first of a comma list that works); its own name
  // for the driver it opened decides.
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool dummy = driver && !SDL_strcasecmp(driver, "dummy");
  const bool disk = driver && !SDL_strcasecmp(driver, "disk");
  if (dummy || (output == AudioOutput::kHeadless && !disk)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Opening a device, or giving up on it (SDL then waits for its device watcher, which looks
  // every tenth of a second), can take that long; it touches the mixer and SDL's audio only, so
  // the caller goes on with its start meanwhile. The thread logs nothing; FinishOpen reports.
  g_opening.Start([] {
    // The format is not allowed to change, so the mix is float whatever the hardware takes.
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
      g_openProblem = Mix_GetError();  // SDL's message is the opening thread's own
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      SDL_TLSCleanup();  // SDL's error text of this thread, which SDL frees only for its own
      return;
    }
    g_openProblem.clear();
    int rate = kRate, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(Audio::kMaxVoices);
    g_channels = channels > 0 ? channels : 2;
    g_rate = rate > 0 ? rate : kRate;
    g_framesMixed.store(0);
    g_limiter.emplace(g_channels, rate);
    Mix_SetPostMix(LimitOutput, nullptr);
    SDL_TLSCleanup();
  });
  return true;
}

bool FinishOpen() {
  if (!g_opening.Pending()) return false;
  g_opening.Wait();
  if (g_openProblem.empty()) return true;
  LogWarning("no audio device: %s", g_openProblem.c_str());
  return false;
}

void Close() {
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  g_limiter.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Play(int channel, void* chunk, bool loop) {
  if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0) >= 0) return true;
  LogWarning("mixer: %s", Mix_GetError());
  return false;
}

bool Playing(int channel) {
  return Mix_Playing(channel) != 0;
}

void Halt(int channel) {
  Mix_HaltChannel(channel);
}

double SecondsMixed() {
  return static_cast<double>(g_framesMixed.load(std::memory_order_relaxed)) / g_rate;
}

void SetVolume(int channel, float volume) {
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace audio_device
