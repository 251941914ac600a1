// Audio on the silent output: clips by name, sources, one-shots, the voice budget and the
// mixer's decibel parameters. The silent path keeps the same state a device run has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * static_cast<float>(rate)));
  const uint32_t dataBytes = frames * 2;
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) u16(0);
  std::fclose(f);
}

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    oldRoot_ = Assets::Root();
    root_ = fs::temp_directory_path() / ("resortera_audio_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    WriteWav(root_ / "sounds/blip.wav", 0.5f);
    WriteWav(root_ / "sounds/ui_click.wav", 0.25f);
    WriteWav(root_ / "music/menu.wav", 2.0f);
    WriteWav(root_ / "sounds/long.wav", 4.0f);
    fs::create_directories(root_ / "sounds");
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
  static AudioSource* MakeSource(MixerGroup group = MixerGroup::kEffects) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->group = group;
    return source;
  }
  // A new effects source playing the "menu" clip in a loop.
  static AudioSource* PlayLoopingMenu() {
    AudioSource* source = MakeSource();
    source->clip = AudioClips::Get("menu");
    source->loop = true;
    source->Play();
    return source;
  }

  std::string oldRoot_;
  fs::path root_;
};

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
    EXPECT_EQ(AudioClips::Get(c.name), clip);
  }
}

// Sets SDL_AUDIODRIVER for one scope and puts the old value back.
class DriverScope {
 public:
  explicit DriverScope(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    if (driver)
      setenv("SDL_AUDIODRIVER", driver, 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  ~DriverScope() {
    if (saved_)
      setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(AudioTest, TheDummyDriverIsSilentAndTheDiskDriverRecordsWhateverTheCase) {
  const fs::path recording = root_ / "recording.raw";
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  struct Case {
    const char* driver;
    AudioOutput output;
    bool heard;
  } cases[] = {
      {"dummy", AudioOutput::kDevice, false},   {"DUMMY", AudioOutput::kDevice, false},
      {"Dummy", AudioOutput::kHeadless, false}, {nullptr, AudioOutput::kHeadless, false},
      {"disk", AudioOutput::kHeadless, true},   {"DISK", AudioOutput::kHeadless, true},
      {"Disk", AudioOutput::kDevice, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver ? c.driver : "(none)");
    DriverScope scope(c.driver);
    Audio::Init(c.output);
    EXPECT_EQ(Audio::HasDevice(), c.heard);
    // Silent or not, a voice lives as long as its clip.
    AudioSource* source = MakeSource();
    source->clip = AudioClips::Get("blip");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    GameObject::Destroy(&source->gameObject());
    Audio::Init(AudioOutput::kSilent);
  }
  EXPECT_TRUE(fs::exists(recording));
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

// The device opens on a thread of its own while the start goes on: clips asked for and voices
// started before it is taken (the first scene's music) are heard once it is, both for clips
// loaded before the opening and for clips first asked for during it.
TEST_F(AudioTest, ClipsAndVoicesOfTheOpeningAreHeardOnceTheDeviceIsTaken) {
  const fs::path recording = root_ / "opening.raw";
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const AudioClip* before = AudioClips::Get("menu");  // loaded on the silent output
  ASSERT_NE(before, nullptr);
  {
    DriverScope scope("disk");
    Audio::Init(AudioOutput::kDevice);
    const AudioClip* during = AudioClips::Get("long");
    ASSERT_NE(during, nullptr);
    AudioSource* music = MakeSource(MixerGroup::kMusic);
    music->clip = before;
    music->loop = true;
    music->Play();
    MakeSource()->PlayOneShot(during, 0.5f);
    ASSERT_TRUE(Audio::HasDevice());  // takes the device
    for (const AudioClip* clip : {before, during}) {
      SCOPED_TRACE(clip->name);
      EXPECT_NE(clip->chunk, nullptr);
      // With a device a voice lives while its channel plays: it was started on the device.
      EXPECT_EQ(Audio::PlayingCount(clip), 1);
    }
    EXPECT_TRUE(music->isPlaying());
    Audio::Init(AudioOutput::kSilent);
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

TEST_F(AudioTest, FastRepeatsOfOneClipAreCappedAndMergedIntoTheNewest) {
  AudioSource* source = MakeSource();
  const AudioClip* blip = AudioClips::Get("blip");
  const AudioClip* click = AudioClips::Get("ui_click");
  for (int i = 0; i < 6; ++i) source->PlayOneShot(blip, 0.2f);
  EXPECT_EQ(Audio::PlayingCount(blip), Audio::kRetriggerLimit);
  const float quiet = Audio::PlayingVolume(blip);
  // A louder start over the limit lifts the newest voice instead of stacking another one.
  source->PlayOneShot(blip, 0.8f);
  EXPECT_EQ(Audio::PlayingCount(blip), Audio::kRetriggerLimit);
  EXPECT_NEAR(Audio::PlayingVolume(blip), quiet * 4, 1e-4f);
  // Other clips are not held back.
  source->PlayOneShot(click);
  EXPECT_EQ(Audio::PlayingCount(click), 1);

  StepSeconds(0.05f);  // still inside the window
  source->PlayOneShot(blip);
  EXPECT_EQ(Audio::PlayingCount(blip), Audio::kRetriggerLimit);
  StepSeconds(0.06f);  // the first starts are 110 ms old
  source->PlayOneShot(blip);
  source->PlayOneShot(blip);
  source->PlayOneShot(blip);
  EXPECT_EQ(Audio::PlayingCount(blip), 2 * Audio::kRetriggerLimit);
  // Main clips restart their own voice and are not counted.
  source->clip = blip;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, MainClipPlaysForItsLengthUnlessLooping) {
  AudioSource* source = MakeSource();
  source->clip = AudioClips::Get("blip");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);

  // Real time, not game time: a paused game does not hold a sound.
  Time::timeScale = 0.0f;
  source->loop = true;
  source->Play();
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
  StepSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 1);
}

TEST_F(AudioTest, OneShotsPlayBesideTheMainClipAndSurviveItsStop) {
  AudioSource* source = PlayLoopingMenu();
  source->PlayOneShot(AudioClips::Get("blip"));
  source->PlayOneShot(AudioClips::Get("ui_click"), 0.5f);
  source->PlayOneShot(nullptr);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::PlayingVoiceCount(), 2);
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
  source->Stop();
  EXPECT_EQ(Audio::PlayingVoiceCount(), 1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, InactiveSourcesStaySilentAndPlayOnAwakeFollowsActivation) {
  AudioSource* source = PlayLoopingMenu();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(AudioClips::Get("blip"));
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);

  source->playOnAwake = true;
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DestroyingASourceSilencesEverythingItPlays) {
  AudioSource* source = PlayLoopingMenu();
  source->PlayOneShot(AudioClips::Get("blip"));
  GameObject::Destroy(&source->gameObject());
  Step(1);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
}

TEST_F(AudioTest, OneShotsBeyondTheBudgetReplaceOldOneShotsNotTheMusic) {
  AudioSource* music = MakeSource(MixerGroup::kMusic);
  music->clip = AudioClips::Get("menu");
  music->loop = true;
  music->Play();
  AudioSource* effects = MakeSource();
  // Spaced out so the retrigger cap lets every start through; the clip outlasts them all.
  for (int i = 0; i < Audio::kMaxVoices + 8; ++i) {
    effects->PlayOneShot(AudioClips::Get("long"));
    StepSeconds(0.06f);
  }
  EXPECT_EQ(Audio::PlayingVoiceCount(), Audio::kMaxVoices);
  EXPECT_TRUE(music->isPlaying());
  // The music can still restart with every voice busy.
  music->Play();
  EXPECT_TRUE(music->isPlaying());
}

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
    float read = 1234;
    ASSERT_TRUE(AudioMixer::GetFloat("MusicaVol", read));
    EXPECT_FLOAT_EQ(read, c.stored);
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

TEST_F(AudioTest, EffectiveVolumeIsSourceVolumeTimesGroupGainAndHeadroomCappedAtOne) {
  const float effectsHeadroom =
      AudioMixer::DecibelsToLinear(AudioMixer::HeadroomDecibels(MixerGroup::kEffects));
  ASSERT_LT(effectsHeadroom, 1.0f);  // the effects leave room for each other
  ASSERT_FLOAT_EQ(AudioMixer::HeadroomDecibels(MixerGroup::kMusic), 0.0f);
  AudioSource* music = MakeSource(MixerGroup::kMusic);
  AudioSource* effect = MakeSource(MixerGroup::kEffects);
  struct Case {
    AudioSource* source;
    const char* parameter;
    float decibels;
    float volume;
    float heard;
  } cases[] = {
      {music, "MusicaVol", -6.0206f, 0.8f, 0.4f},
      {music, "MusicaVol", 0.0f, 1.5f, 1.0f},  // volume clamped to 1
      {effect, "SonidosEfectos", 0.0f, 1.0f, effectsHeadroom},
      {effect, "SonidosEfectos", 20.0f, 0.05f, 0.5f * effectsHeadroom},
      {effect, "SonidosEfectos", 20.0f, 1.0f, 1.0f},  // capped
      {effect, "SonidosEfectos", -80.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.decibels));
    AudioMixer::SetFloat(c.parameter, c.decibels);
    c.source->SetVolume(c.volume);
    EXPECT_NEAR(c.source->EffectiveVolume(), c.heard, 1e-4f);
  }
  effect->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
}

TEST_F(AudioTest, EngineResetSilencesVoicesAndRestoresTheMixer) {
  PlayLoopingMenu();
  AudioMixer::SetFloat("MusicaVol", -30.0f);
  Engine::Reset();
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
  float read = 1;
  AudioMixer::GetFloat("MusicaVol", read);
  EXPECT_FLOAT_EQ(read, 0.0f);
}

TEST_F(AudioTest, FadeTweensTheVolumeAndDiesWithTheSource) {
  AudioSource* source = MakeSource(MixerGroup::kMusic);
  source->clip = AudioClips::Get("menu");
  source->loop = true;
  source->Play();
  TweenFade(*source, 0.0f, 1.0f).SetEase(Ease::kLinear);
  StepSeconds(0.5f);
  EXPECT_NEAR(source->volume(), 0.5f, 0.03f);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  EXPECT_TRUE(source->isPlaying());  // a fade to silence does not stop the clip

  TweenHandle fade = TweenFade(*source, 1.0f, 10.0f);
  GameObject::Destroy(&source->gameObject());
  Step(2);  // destroyed at the end of the first frame; the tween notices at its next tick
  EXPECT_FALSE(fade.IsActive());
  StepSeconds(1.0f);  // the tween must not touch the freed source
}

}  // namespace
