// Audio on the silent output: clips by name, sources, one-shots, the voice budget and the
// mixer's decibel parameters. The silent path keeps the same state a device run has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_tween.h"
#include "platform/core/assets.h"
#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// A silent 16-bit mono WAV of the given length.
void WriteWav(const fs::path& path, float seconds, int rate = 8000) {
  fs::create_directories(path.parent_path());
  // Rounding avoids losing a frame when the float product lands just below a whole number. 0.25 s
  // at 8000 Hz gives 2000 frames, so 4000 data bytes.
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
  const uint32_t dataBytes = frames * 2;
  FILE* f = std::fopen(path.c_str(), "wb");
  // ASSERT macros need a void function, and a failure returns from this helper only; the caller
  // carries on.
  ASSERT_NE(f, nullptr);
  // Both writers dump the value's bytes in host order, which matches WAV's little-endian fields
  // only on a little-endian host.
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
  // for the data header, then the samples. The 0.5 s clip writes 36 + 8000 = 8036.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second: one channel of 2-byte samples, so 8000 Hz gives 16000. The next two fields
  // are bytes per frame and bits per sample.
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) u16(0);
  std::fclose(f);
}

// Gives each test its own asset tree on disk and a silent audio output. Clip lengths are chosen so
// tests can step time to either side of a clip's end.
class AudioTest : public EngineTest {
 protected:
  // The old root is saved before it is replaced. The files are written before the root points at
  // them, and the clip cache is emptied before audio starts.
  void SetUp() override {
    EngineTest::SetUp();
    oldRoot_ = Assets::Root();
    // The process id keeps test processes running side by side out of each other's files; the
    // removal below clears what an earlier run with the same id left.
    root_ = fs::temp_directory_path() / ("resortera_audio_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    WriteWav(root_ / "sounds/blip.wav", 0.5f);
    WriteWav(root_ / "sounds/ui_click.wav", 0.25f);
    WriteWav(root_ / "music/menu.wav", 2.0f);
    fs::create_directories(root_ / "sounds");
    // This file exists under a valid name but has no RIFF header, so it tests a failed load rather
    // than a failed lookup.
    std::FILE* bad = std::fopen((root_ / "sounds/broken.wav").c_str(), "wb");
    std::fputs("not a wave file at all", bad);
    std::fclose(bad);
    Assets::SetRoot(root_.string());
    AudioClips::Clear();
    Audio::Init(AudioOutput::kSilent);
  }
  void TearDown() override {
    EngineTest::TearDown();
    AudioClips::Clear();
    Assets::SetRoot(oldRoot_);
    fs::remove_all(root_);
  }
  // The scene object owns the returned source, so the pointer is good only until that object is
  // destroyed. The caller still has to set a clip before Play.
  static AudioSource* MakeSource(MixerGroup group = MixerGroup::kEffects) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->group = group;
    return source;
  }

  std::string oldRoot_;
  fs::path root_;
};

// A clip resolves by bare name or with its folder. "../sounds/blip" would reach a real file if
// joined to the sounds folder, so its null result shows that the path itself is refused.
TEST_F(AudioTest, ClipsResolveByNameOnceAndRejectMissingOrBrokenFiles) {
  ASSERT_FALSE(Audio::HasDevice());
  struct Case {
    const char* name;
    float length;  // < 0: no clip
  } cases[] = {
      {"blip", 0.5f},       {"ui_click", 0.25f},    {"menu", 2.0f},
      {"music/menu", 2.0f}, {"sounds/blip", 0.5f},  {"missing", -1},
      {"broken", -1},       {"../sounds/blip", -1}, {"", -1},
      {"/etc/passwd", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip* clip = AudioClips::Get(c.name);
    if (c.length < 0) {
      EXPECT_EQ(clip, nullptr);
      continue;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, c.length, 1e-3f);
    EXPECT_EQ(clip->chunk, nullptr);  // no device: no mixer data
    // A repeated lookup must return the same object, not a second load.
    EXPECT_EQ(AudioClips::Get(c.name), clip);
  }
}

TEST_F(AudioTest, ADeviceRequestOnTheDummyDriverRunsSilentWithTheSameState) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the text getenv returned. Afterwards the old pointer
  // serves only to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The driver variable must be set before this call, which replaces the silent output started in
  // SetUp.
  Audio::Init(AudioOutput::kDevice);
  EXPECT_FALSE(Audio::HasDevice());
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("blip");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.6f);
  EXPECT_FALSE(source->isPlaying());
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, MainClipPlaysForItsLengthUnlessLooping) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("blip");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  // 0.6 s in total, past the 0.5 s clip.
  StepSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);

  // Real time, not game time: a paused game does not hold a sound.
  Time::timeScale = 0.0f;
  source->loop = true;
  source->Play();
  // Twenty lengths of the clip, so only looping can keep it playing.
  StepSeconds(10.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
}

TEST_F(AudioTest, PlayRestartsTheClipFromTheStart) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("blip");
  source->Play();
  StepSeconds(0.4f);
  source->Play();
  // 0.8 s since the first Play but 0.4 s since the second: the 0.5 s clip is still playing only
  // because it restarted. The count of one shows that the old voice was replaced.
  StepSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 1);
}

TEST_F(AudioTest, OneShotsPlayBesideTheMainClipAndSurviveItsStop) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("menu");
  source->loop = true;
  source->Play();
  source->PlayOneShot(AudioClips::Get("blip"));
  source->PlayOneShot(AudioClips::Get("ui_click"), 0.5f);
  // A null clip is ignored, so the count stays at three: the loop and two one-shots.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 2);
  // Ends the 0.25 s click but not the 0.5 s blip; the next step brings the total to 0.6 s and ends
  // that too.
  StepSeconds(0.3f);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 1);
  StepSeconds(0.3f);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
}

TEST_F(AudioTest, StopAfterTheMainClipEndedLeavesAOneShotOnTheReusedVoice) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("ui_click");
  source->Play();
  StepSeconds(0.3f);  // main clip over; its voice is free again
  source->PlayOneShot(AudioClips::Get("blip"));
  // The source must not stop a voice merely because its main clip once used it.
  source->Stop();
  EXPECT_EQ(Audio::PlayingVoiceCount(), 1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, InactiveSourcesStaySilentAndPlayOnAwakeFollowsActivation) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("menu");
  source->loop = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Starts on an inactive object are dropped, not queued for later.
  source->Play();
  source->PlayOneShot(AudioClips::Get("blip"));
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);

  // Must be set before activation, since activation is what starts the clip.
  source->playOnAwake = true;
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DestroyingASourceSilencesEverythingItPlays) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("menu");
  source->loop = true;
  source->Play();
  source->PlayOneShot(AudioClips::Get("blip"));
  GameObject::Destroy(&source->gameObject());
  // Destruction takes effect at the end of the frame. Unlike Stop, it silences one-shots as well.
  Step(1);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
}

TEST_F(AudioTest, OneShotsBeyondTheBudgetReplaceOldOneShotsNotTheMusic) {
  AudioSource* music = MakeSource(MixerGroup::kMusic);
  music->clip = AudioClips::Get("menu");
  music->loop = true;
  music->Play();
  AudioSource* effects = MakeSource();
  // No time passes in this loop, so no clip ends by itself. The music leaves kMaxVoices - 1
  // voices, so nine starts must replace older one-shots.
  for (int i = 0; i < Audio::kMaxVoices + 8; ++i) effects->PlayOneShot(AudioClips::Get("blip"));
  EXPECT_EQ(Audio::PlayingVoiceCount(), Audio::kMaxVoices);
  EXPECT_TRUE(music->isPlaying());
  // The music can still restart with every voice busy.
  music->Play();
  EXPECT_TRUE(music->isPlaying());
}

// Gain is 10^(dB/20), so -20 dB gives 0.1. Stored values are clamped to -80..20, and the bottom of
// the range is true silence, not 0.0001.
TEST_F(AudioTest, MixerDecibelsScaleOnlyTheirGroup) {
  struct Case {
    float decibels;
    float stored;  // what GetFloat reads back
    float gain;
  } cases[] = {
      {0.0f, 0.0f, 1.0f},       {-6.0206f, -6.0206f, 0.5f}, {-20.0f, -20.0f, 0.1f},
      {-60.0f, -60.0f, 1e-3f},  {-80.0f, -80.0f, 0.0f},     {-200.0f, -80.0f, 0.0f},
      {6.0206f, 6.0206f, 2.0f}, {40.0f, 20.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    ASSERT_TRUE(AudioMixer::SetFloat("MusicaVol", c.decibels));
    // An impossible start value exposes a GetFloat that reports success without writing.
    float read = 1234;
    ASSERT_TRUE(AudioMixer::GetFloat("MusicaVol", read));
    EXPECT_FLOAT_EQ(read, c.stored);
    // The tolerance is relative, plus a tiny absolute part for the zero gains. The 0.0001 that the
    // formula gives at -80 dB would fail.
    EXPECT_NEAR(AudioMixer::GroupGain(MixerGroup::kMusic), c.gain, c.gain * 1e-4f + 1e-7f);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain(MixerGroup::kEffects), 1.0f);
  }
  ASSERT_TRUE(AudioMixer::SetFloat("SonidosEfectos", -20.0f));
  EXPECT_NEAR(AudioMixer::GroupGain(MixerGroup::kEffects), 0.1f, 1e-6f);

  // Unknown names and NaN change nothing.
  float read = 0;
  EXPECT_FALSE(AudioMixer::SetFloat("Master", -10.0f));
  EXPECT_FALSE(AudioMixer::GetFloat("Master", read));
  EXPECT_FALSE(AudioMixer::SetFloat("SonidosEfectos", std::nanf("")));
  ASSERT_TRUE(AudioMixer::GetFloat("SonidosEfectos", read));
  EXPECT_FLOAT_EQ(read, -20.0f);
}

TEST_F(AudioTest, EffectiveVolumeIsSourceVolumeTimesGroupGainCappedAtOne) {
  AudioSource* music = MakeSource(MixerGroup::kMusic);
  AudioSource* effect = MakeSource(MixerGroup::kEffects);
  music->SetVolume(0.8f);
  effect->SetVolume(1.5f);  // clamped to 1
  EXPECT_FLOAT_EQ(effect->volume(), 1.0f);
  AudioMixer::SetFloat("MusicaVol", -6.0206f);
  // 0.8 times a gain of about 0.5.
  EXPECT_NEAR(music->EffectiveVolume(), 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(effect->EffectiveVolume(), 1.0f);
  AudioMixer::SetFloat("SonidosEfectos", 20.0f);
  effect->SetVolume(0.05f);
  // 20 dB is a gain of 10, so 0.05 becomes 0.5; the 0.5 set next would reach 5 and is capped at 1.
  EXPECT_NEAR(effect->EffectiveVolume(), 0.5f, 1e-4f);
  effect->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(effect->EffectiveVolume(), 1.0f);
  AudioMixer::SetFloat("SonidosEfectos", -80.0f);
  EXPECT_FLOAT_EQ(effect->EffectiveVolume(), 0.0f);
  // NaN becomes zero instead of keeping the previous 0.5.
  effect->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
}

TEST_F(AudioTest, EngineResetSilencesVoicesAndRestoresTheMixer) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("menu");
  source->loop = true;
  source->Play();
  AudioMixer::SetFloat("MusicaVol", -30.0f);
  Engine::Reset();
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
  // Starts away from the expected 0 dB, so a failed read cannot pass.
  float read = 1;
  AudioMixer::GetFloat("MusicaVol", read);
  EXPECT_FLOAT_EQ(read, 0.0f);
}

TEST_F(AudioTest, FadeTweensTheVolumeAndDiesWithTheSource) {
  AudioSource* source = MakeSource(MixerGroup::kMusic);
  source->clip = AudioClips::Get("menu");
  source->loop = true;
  source->Play();
  // Linear easing makes half the time equal half the volume, which the check below relies on.
  TweenFade(*source, 0.0f, 1.0f).SetEase(Ease::kLinear);
  StepSeconds(0.5f);
  EXPECT_NEAR(source->volume(), 0.5f, 0.03f);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  EXPECT_TRUE(source->isPlaying());  // a fade to silence does not stop the clip

  // Long enough to be still running when its source is destroyed.
  TweenHandle fade = TweenFade(*source, 1.0f, 10.0f);
  GameObject::Destroy(&source->gameObject());
  Step(2);  // destroyed at the end of the first frame; the tween notices at its next tick
  EXPECT_FALSE(fade.IsActive());
  StepSeconds(1.0f);  // the tween must not touch the freed source
}

}  // namespace
