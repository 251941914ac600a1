// Audio: the voice table.
//
// Voices are tracked here whether or not a device is open, so a silent run keeps exactly the
// state a device run has: a voice ends when its clip's length has passed on the unscaled clock
// (and, with a device, when the mixer says its channel is done). Music and effects both play
// as chunks on mixer channels; their clips are short WAV loops, and one path keeps the
// bookkeeping simple.
//
// Three rules keep the mix clean. A clip starts as a one-shot at most kRetriggerLimit times
// within kRetriggerWindow; a later start is merged into the newest voice of that clip (it can
// only make it louder), since the same sound stacked on itself only adds level. A scene
// change hands the old scene's voices over instead of cutting them: looping voices and music
// fade out, everything else (the click that changed the scene) plays to its end. Fades are
// ramps on the unscaled clock, applied once a frame.
#include "platform/audio/audio.h"

#include <algorithm>
#include <array>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_voices.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

void AudioClipsRebind();  // audio_clips.cpp: reload mixer data for the current output

namespace {

struct Voice {
  const AudioClip* clip = nullptr;     // null: free
  const AudioSource* owner = nullptr;  // null once handed over at a scene change
  double start = 0;                    // Time::unscaledTime when started
  float scale = 1;                     // one-shot volume scale
  bool loop = false;
  bool main = false;
  float held = 0;  // volume of a handed-over voice (its source is gone)
  // Volume ramp from fadeFrom to fadeTo over fadeSeconds from fadeStart; fadeSeconds 0: the
  // ramp is over and fadeTo holds.
  double fadeStart = 0;
  float fadeSeconds = 0;
  float fadeFrom = 1, fadeTo = 1;
};

struct RecentStart {
  const AudioClip* clip = nullptr;
  double time = 0;
};

std::array<Voice, Audio::kMaxVoices> g_voices;
// The last one-shot starts, newest at g_recentNext - 1; enough for every start in a window.
std::array<RecentStart, 64> g_recent;
size_t g_recentNext = 0;
// Some voice may be fading: set by every fade start, cleared by a frame that finds none, so a
// frame without fades skips the voice table.
bool g_anyFade = false;
bool g_initialized = false;
AudioOutput g_output = AudioOutput::kSilent;
bool g_device = false;   // settled: sounds reach the device
bool g_opening = false;  // the device is being opened; g_device is false until it is settled

void Clear(int i);
void HandOver();
void AdvanceFades();
void Settle();

// Engine::Reset silences everything and puts the mixer back to 0 dB; a scene change hands the
// voices over; every frame moves the fades on.
class AudioSystem final : public EngineSystem {
 public:
  void BeginFrame() override {
    Settle();
    AdvanceFades();
  }
  void BeforeSceneUnload() override { HandOver(); }
  void Reset() override {
    for (int i = 0; i < Audio::kMaxVoices; ++i) Clear(i);
    g_recent.fill(RecentStart{});
    AudioMixer::Reset();
  }
};
AudioSystem g_system;

void CloseDevice() {
  Settle();
  if (!g_device) return;
  g_device = false;
  AudioClipsRebind();  // frees the chunks while the mixer is still open
  audio_device::Close();
}

float Fade(const Voice& v) {
  if (v.fadeSeconds <= 0) return v.fadeTo;
  const double t = (Time::unscaledTime - v.fadeStart) / v.fadeSeconds;
  if (t <= 0) return v.fadeFrom;
  if (t >= 1) return v.fadeTo;
  return v.fadeFrom + (v.fadeTo - v.fadeFrom) * static_cast<float>(t);
}

bool FadedOut(const Voice& v) {
  return v.fadeSeconds > 0 && v.fadeTo <= 0 && Time::unscaledTime - v.fadeStart >= v.fadeSeconds;
}

bool Alive(int i) {
  const Voice& v = g_voices[i];
  if (!v.clip) return false;
  if (!v.loop && Time::unscaledTime - v.start >= v.clip->length) return false;
  if (FadedOut(v)) return false;
  if (g_device && v.clip->chunk && !audio_device::Playing(i)) return false;
  return true;
}

void Clear(int i) {
  g_voices[i] = Voice{};
  if (g_device) audio_device::Halt(i);
}

// The voice still holds owner's main clip (a voice index can be reused once it has ended).
bool OwnsMain(int voice, const AudioSource* owner) {
  return voice >= 0 && voice < Audio::kMaxVoices && g_voices[voice].owner == owner &&
         g_voices[voice].main;
}

float VolumeNow(const Voice& v) {
  const float base = v.owner ? audio_voices::VoiceVolume(*v.owner, v.scale) : v.held;
  return base * Fade(v);
}

void Apply(int i) {
  if (g_device) audio_device::SetVolume(i, VolumeNow(g_voices[i]));
}

void StartFade(Voice& v, float from, float to, float seconds) {
  v.fadeStart = Time::unscaledTime;
  v.fadeFrom = from;
  v.fadeTo = to;
  v.fadeSeconds = seconds;
  g_anyFade = true;
}

void AdvanceFades() {
  if (!g_anyFade) return;
  bool fading = false;
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    Voice& v = g_voices[i];
    if (!v.clip || v.fadeSeconds <= 0) continue;
    if (FadedOut(v)) {
      Clear(i);
      continue;
    }
    if (Time::unscaledTime - v.fadeStart >= v.fadeSeconds) v.fadeSeconds = 0;
    Apply(i);
    fading = fading || v.fadeSeconds > 0;
  }
  g_anyFade = fading;
}

void HandOver() {
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    Voice& v = g_voices[i];
    if (!v.clip || !v.owner) continue;
    if (!Alive(i)) {
      Clear(i);
      continue;
    }
    const bool fades = v.loop || v.owner->group == MixerGroup::kMusic;
    v.held = VolumeNow(v);
    v.owner = nullptr;
    if (fades)
      StartFade(v, 1.0f, 0.0f, Audio::kSceneFadeOutSeconds);
    else
      StartFade(v, 1.0f, 1.0f, 0.0f);
  }
}

int RecentStarts(const AudioClip* clip) {
  int n = 0;
  for (const RecentStart& s : g_recent)
    n += s.clip == clip && Time::unscaledTime - s.time < Audio::kRetriggerWindowSeconds ? 1 : 0;
  return n;
}

// A start over the limit: the newest voice of the clip takes the louder of the two volumes.
void Merge(const AudioClip* clip, float volumeScale) {
  int newest = -1;
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    const Voice& v = g_voices[i];
    if (v.clip == clip && !v.main && v.owner && Alive(i) &&
        (newest < 0 || v.start >= g_voices[newest].start))
      newest = i;
  }
  if (newest < 0 || g_voices[newest].scale >= volumeScale) return;
  g_voices[newest].scale = volumeScale;
  Apply(newest);
}

// Takes the device from its opening (before the first frame, or when asked for): the clips
// loaded meanwhile get their mixer data, and the voices started meanwhile (the first scene's
// music) start on the device, as they would have with the device open at once.
void Settle() {
  if (!g_opening) return;
  g_opening = false;
  if (!audio_device::FinishOpen()) return;
  // Alive on the clock alone: no channel plays them yet.
  std::array<bool, Audio::kMaxVoices> waiting{};
  for (int i = 0; i < Audio::kMaxVoices; ++i) waiting[i] = Alive(i);
  g_device = true;
  AudioClipsRebind();
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    const Voice& v = g_voices[i];
    if (!waiting[i] || !v.clip->chunk) continue;
    Apply(i);
    if (!audio_device::Play(i, v.clip->chunk, v.loop))
      LogWarning("cannot play %s", v.clip->name.c_str());
  }
}

}  // namespace

void Audio::Init(AudioOutput output) {
  Engine::AddSystem(&g_system);
  if (g_initialized) {
    if (output == g_output) return;
    for (int i = 0; i < kMaxVoices; ++i) g_voices[i] = Voice{};
    CloseDevice();
  }
  g_initialized = true;
  g_output = output;
  g_device = false;
  // The clips get their mixer data when the device is settled.
  g_opening = audio_device::BeginOpen(output);
  AudioClipsRebind();
}

bool Audio::HasDevice() {
  Settle();
  return g_device;
}

double Audio::DeviceSeconds() {
  Settle();
  return g_device ? audio_device::SecondsMixed() : 0.0;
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

int Audio::PlayingCount(const AudioClip* clip) {
  int n = 0;
  for (int i = 0; i < kMaxVoices; ++i) n += clip && g_voices[i].clip == clip && Alive(i) ? 1 : 0;
  return n;
}

float Audio::PlayingVolume(const AudioClip* clip) {
  float loudest = 0;
  for (int i = 0; i < kMaxVoices; ++i)
    if (clip && g_voices[i].clip == clip && Alive(i))
      loudest = std::max(loudest, VolumeNow(g_voices[i]));
  return loudest;
}

namespace audio_voices {

void EnsureInit() {
  if (!g_initialized) Audio::Init(AudioOutput::kDevice);
}

bool DeviceSettled() {
  return g_device;
}

int Start(AudioSource* owner, const AudioClip* clip, bool loop, float volumeScale, bool main,
          float fadeInSeconds) {
  EnsureInit();
  if (!clip) return -1;
  if (!main) {
    if (RecentStarts(clip) >= Audio::kRetriggerLimit) {
      Merge(clip, volumeScale);
      return -1;
    }
    g_recent[g_recentNext] = {clip, Time::unscaledTime};
    g_recentNext = (g_recentNext + 1) % g_recent.size();
  }
  // A free voice, else the oldest one-shot (main clips are never cut by one-shots).
  int pick = -1;
  for (int i = 0; i < Audio::kMaxVoices && pick < 0; ++i)
    if (!Alive(i)) pick = i;
  if (pick < 0) {
    for (int i = 0; i < Audio::kMaxVoices; ++i)
      if (!g_voices[i].main && (pick < 0 || g_voices[i].start < g_voices[pick].start)) pick = i;
    if (pick < 0) return -1;
  }
  if (g_device) audio_device::Halt(pick);
  Voice& v = g_voices[pick];
  v = Voice{};
  v.clip = clip;
  v.owner = owner;
  v.start = Time::unscaledTime;
  v.scale = volumeScale;
  v.loop = loop;
  v.main = main;
  if (fadeInSeconds > 0) StartFade(v, 0.0f, 1.0f, fadeInSeconds);
  if (g_device && clip->chunk) {
    Apply(pick);
    if (!audio_device::Play(pick, clip->chunk, loop))
      LogWarning("cannot play %s", clip->name.c_str());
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
  return std::min(1.0f,
                  local * AudioMixer::GroupGain(owner.group) *
                      AudioMixer::DecibelsToLinear(AudioMixer::HeadroomDecibels(owner.group)));
}

}  // namespace audio_voices
