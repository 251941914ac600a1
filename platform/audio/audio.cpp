// Audio: the device and the voice table.
//
// Voices are tracked here in both outputs, so a silent run keeps exactly the state a device
// run has: a voice ends when its clip's length has passed on the unscaled clock (and, with a
// device, when the mixer says its channel is done). Music and effects both play as chunks on
// mixer channels; their clips are short WAV loops, and one path keeps the bookkeeping simple.
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_voices.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

void AudioClipsRebind();  // audio_clips.cpp: reload mixer data for the current output

namespace {

struct Voice {
  const AudioSource* owner = nullptr;  // null: free
  const AudioClip* clip = nullptr;
  double start = 0;  // Time::unscaledTime when started
  float scale = 1;
  bool loop = false;
  bool main = false;
};

std::array<Voice, Audio::kMaxVoices> g_voices;
bool g_initialized = false;
bool g_device = false;

void Clear(int i);

// Engine::Reset silences everything and puts the mixer back to 0 dB.
class AudioSystem final : public EngineSystem {
 public:
  void Reset() override {
    for (int i = 0; i < Audio::kMaxVoices; ++i) Clear(i);
    AudioMixer::Reset();
  }
};
AudioSystem g_system;

bool SilentDriver() {
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  return driver && (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "disk"));
}

bool OpenDevice() {
  if (SilentDriver()) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("no audio: %s", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogWarning("no audio device: %s", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(Audio::kMaxVoices);
  return true;
}

void CloseDevice() {
  if (!g_device) return;
  Mix_HaltChannel(-1);
  g_device = false;
  AudioClipsRebind();  // frees the chunks while the mixer is still open
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Alive(int i) {
  const Voice& v = g_voices[i];
  if (!v.owner || !v.clip) return false;
  if (!v.loop && Time::unscaledTime - v.start >= v.clip->length) return false;
  if (g_device && v.clip->chunk && !Mix_Playing(i)) return false;
  return true;
}

void Clear(int i) {
  g_voices[i] = Voice{};
  if (g_device) Mix_HaltChannel(i);
}

// The voice still holds owner's main clip (a voice index can be reused once it has ended).
bool OwnsMain(int voice, const AudioSource* owner) {
  return voice >= 0 && voice < Audio::kMaxVoices && g_voices[voice].owner == owner &&
         g_voices[voice].main;
}

void Apply(int i) {
  if (!g_device) return;
  const Voice& v = g_voices[i];
  Mix_Volume(i, static_cast<int>(
                    std::lround(audio_voices::VoiceVolume(*v.owner, v.scale) * MIX_MAX_VOLUME)));
}

}  // namespace

void Audio::Init(AudioOutput output) {
  Engine::AddSystem(&g_system);
  if (g_initialized) {
    const bool wantDevice = output == AudioOutput::kDevice;
    if (wantDevice == g_device) return;
    for (int i = 0; i < kMaxVoices; ++i) g_voices[i] = Voice{};
    CloseDevice();
  }
  g_initialized = true;
  g_device = output == AudioOutput::kDevice && OpenDevice();
  AudioClipsRebind();
}

bool Audio::HasDevice() {
  return g_device;
}

void Audio::Shutdown() {
  for (auto& v : g_voices) v = Voice{};
  CloseDevice();
  g_initialized = false;
}

int Audio::PlayingVoiceCount() {
  int n = 0;
  for (int i = 0; i < kMaxVoices; ++i) n += Alive(i) ? 1 : 0;
  return n;
}

namespace audio_voices {

void EnsureInit() {
  if (!g_initialized) Audio::Init(AudioOutput::kDevice);
}

int Start(AudioSource* owner, const AudioClip* clip, bool loop, float volumeScale, bool main) {
  EnsureInit();
  if (!clip) return -1;
  // A free voice, else the oldest one-shot (main clips are never cut by one-shots).
  int pick = -1;
  for (int i = 0; i < Audio::kMaxVoices && pick < 0; ++i)
    if (!Alive(i)) pick = i;
  if (pick < 0) {
    for (int i = 0; i < Audio::kMaxVoices; ++i)
      if (!g_voices[i].main && (pick < 0 || g_voices[i].start < g_voices[pick].start)) pick = i;
    if (pick < 0) return -1;
  }
  if (g_device) Mix_HaltChannel(pick);
  g_voices[pick] = Voice{owner, clip, Time::unscaledTime, volumeScale, loop, main};
  if (g_device && clip->chunk) {
    Apply(pick);
    if (Mix_PlayChannel(pick, static_cast<Mix_Chunk*>(clip->chunk), loop ? -1 : 0) < 0)
      LogWarning("cannot play %s: %s", clip->name.c_str(), Mix_GetError());
  }
  return pick;
}

void StopMain(int voice, const AudioSource* owner) {
  if (OwnsMain(voice, owner)) Clear(voice);
}

void StopAll(const AudioSource* owner) {
  for (int i = 0; i < Audio::kMaxVoices; ++i)
    if (g_voices[i].owner == owner) Clear(i);
}

bool IsMainPlaying(int voice, const AudioSource* owner) {
  return OwnsMain(voice, owner) && Alive(voice);
}

void RefreshVolumes(const AudioSource* owner) {
  for (int i = 0; i < Audio::kMaxVoices; ++i)
    if (g_voices[i].owner && (!owner || g_voices[i].owner == owner)) Apply(i);
}

float VoiceVolume(const AudioSource& owner, float volumeScale) {
  const float local = std::clamp(owner.volume() * volumeScale, 0.0f, 1.0f);
  return std::min(1.0f, local * AudioMixer::GroupGain(owner.group));
}

}  // namespace audio_voices
