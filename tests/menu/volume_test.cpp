// Volume settings: the stored volumes reach the mixer and the sliders when the menu starts,
// a slider change drives its mixer parameter, is stored and survives a restart, and the
// speaker icons show muted exactly at -60 dB.
#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "tests/menu/menu_test_support.h"

namespace {
using menu_test::MenuTest;

class Volumes : public MenuTest {
 protected:
  static float Mixer(const char* name) {
    float db = 1234;
    EXPECT_TRUE(AudioMixer::GetFloat(name, db)) << name;
    return db;
  }
};

TEST_F(Volumes, WithoutStoredVolumesBothMixerParametersAreSetToZero) {
  AudioMixer::SetFloat("MusicaVol", -25);
  AudioMixer::SetFloat("SonidosEfectos", -35);
  LevelManager& lm = OpenMenu();
  EXPECT_FLOAT_EQ(Mixer("MusicaVol"), 0);
  EXPECT_FLOAT_EQ(Mixer("SonidosEfectos"), 0);
  EXPECT_FLOAT_EQ(lm.sliderMusica->value(), 0);
  EXPECT_FLOAT_EQ(lm.sliderSonidos->value(), 0);
  EXPECT_EQ(lm.imageMusica->sprite, &assets_.iconos[0]);
  EXPECT_EQ(lm.imageSonido->sprite, &assets_.iconos[2]);
}

TEST_F(Volumes, StoredVolumesReachMixerSlidersAndIconsAtStart) {
  PlayerPrefs::SetFloat("Musica", -60);
  PlayerPrefs::SetFloat("Sonidos", -12.5f);
  LevelManager& lm = OpenMenu();
  EXPECT_FLOAT_EQ(Mixer("MusicaVol"), -60);
  EXPECT_FLOAT_EQ(Mixer("SonidosEfectos"), -12.5f);
  EXPECT_FLOAT_EQ(lm.sliderMusica->value(), -60);
  EXPECT_FLOAT_EQ(lm.sliderSonidos->value(), -12.5f);
  EXPECT_EQ(lm.imageMusica->sprite, &assets_.iconos[1]) << "music starts muted";
  EXPECT_EQ(lm.imageSonido->sprite, &assets_.iconos[2]);
}

TEST_F(Volumes, SliderChangesDriveTheMixerAndAreStoredAcrossARestart) {
  LevelManager& lm = OpenMenu();
  struct Case {
    float musica, sonidos;
    bool musicMuted, effectsMuted;
  };
  for (const Case c : {Case{-30, -60, false, true}, Case{-60, -59.5f, true, false},
                       Case{-0.25f, -60, false, true}}) {
    SCOPED_TRACE(c.musica);
    lm.sliderMusica->SetValue(c.musica);
    lm.sliderSonidos->SetValue(c.sonidos);
    EXPECT_FLOAT_EQ(Mixer("MusicaVol"), c.musica);
    EXPECT_FLOAT_EQ(Mixer("SonidosEfectos"), c.sonidos);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Musica"), c.musica);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sonidos"), c.sonidos);
    EXPECT_EQ(lm.imageMusica->sprite, &assets_.iconos[c.musicMuted ? 1 : 0]);
    EXPECT_EQ(lm.imageSonido->sprite, &assets_.iconos[c.effectsMuted ? 3 : 2]);
  }
  // A new start of the game: the store is read back from its file and the menu built again.
  PlayerPrefs::Reload();
  AudioMixer::Reset();
  LevelManager& again = OpenMenu();
  EXPECT_FLOAT_EQ(again.sliderMusica->value(), -0.25f);
  EXPECT_FLOAT_EQ(again.sliderSonidos->value(), -60);
  EXPECT_FLOAT_EQ(Mixer("MusicaVol"), -0.25f);
  EXPECT_FLOAT_EQ(Mixer("SonidosEfectos"), -60);
  EXPECT_EQ(again.imageSonido->sprite, &assets_.iconos[3]);
}

TEST_F(Volumes, DraggingTheMusicSliderToItsLeftEndMutesTheMusicGroup) {
  LevelManager& lm = OpenMenuSettled();
  Tap("Boton musica y sonido");
  GameObject* slider = FindBelow("Slider musica");
  ASSERT_NE(slider, nullptr);
  UI::Layout();  // the panel opened since the last pointer use
  const Rect r = slider->GetComponent<RectTransform>()->screenRect();
  const Vector2 from = r.center();
  const Vector2 to{r.x - 40, from.y};  // past the left end: clamped to the minimum
  Input::Press(from);
  Step(1);
  Input::MoveTo(to);
  Step(1);
  Input::Release(to);
  Step(1);
  EXPECT_FLOAT_EQ(lm.sliderMusica->value(), -60);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Musica"), -60);
  EXPECT_FLOAT_EQ(AudioMixer::GroupGain(MixerGroup::kMusic), AudioMixer::DecibelsToLinear(-60));
  EXPECT_EQ(lm.imageMusica->sprite, &assets_.iconos[1]);
  EXPECT_FLOAT_EQ(lm.sliderSonidos->value(), 0) << "the other slider is untouched";
}
}  // namespace

namespace {
// A tap on a speaker icon mutes its group; the next tap brings back the volume the group had,
// also when the slider was dragged to mute it or the game started again in between, and leaves
// the other group alone.
class SpeakerIcons : public MenuTest {
 protected:
  struct Group {
    const char* icon;
    const char* key;
    const char* mixer;
    Slider* LevelManager::*slider;
    Image* LevelManager::*image;
    size_t on, muted;  // icon sprites
  };
  static constexpr Group kGroups[2] = {
      {"Icono musica", "Musica", "MusicaVol", &LevelManager::sliderMusica,
       &LevelManager::imageMusica, 0, 1},
      {"Icono sonidos", "Sonidos", "SonidosEfectos", &LevelManager::sliderSonidos,
       &LevelManager::imageSonido, 2, 3}};

  LevelManager& OpenSettings() {
    LevelManager& lm = OpenMenuSettled();
    Tap("Boton musica y sonido");
    return lm;
  }
  void ExpectVolume(LevelManager& lm, const Group& g, float db) {
    EXPECT_FLOAT_EQ((lm.*g.slider)->value(), db);
    float mixer = 1234;
    EXPECT_TRUE(AudioMixer::GetFloat(g.mixer, mixer));
    EXPECT_FLOAT_EQ(mixer, db);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(g.key), db);
    EXPECT_EQ((lm.*g.image)->sprite, &assets_.iconos[db == -60 ? g.muted : g.on]);
  }
};

TEST_F(SpeakerIcons, ATapMutesAndTheNextBringsBackTheVolume) {
  for (size_t i = 0; i < 2; ++i) {
    const Group& g = kGroups[i];
    const Group& other = kGroups[1 - i];
    SCOPED_TRACE(g.icon);
    LevelManager& lm = OpenSettings();
    (lm.*g.slider)->SetValue(-25);  // where the player left it
    (lm.*other.slider)->SetValue(-10);
    Tap(g.icon);
    ExpectVolume(lm, g, -60);
    ExpectVolume(lm, other, -10);
    Tap(g.icon);
    ExpectVolume(lm, g, -25);
    ExpectVolume(lm, other, -10);

    // Muted by the icon, then the game starts again: the icon still knows the volume.
    Tap(g.icon);
    PlayerPrefs::Reload();
    AudioMixer::Reset();
    LevelManager& again = OpenSettings();
    ExpectVolume(again, g, -60);
    Tap(g.icon);
    ExpectVolume(again, g, -25);

    // Dragged to the mute, then unmuted by the icon: the volume before the drag comes back.
    (again.*g.slider)->SetValue(-40);
    (again.*g.slider)->SetValue(-60);
    Tap(g.icon);
    ExpectVolume(again, g, -40);
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(SpeakerIcons, AGroupThatWasNeverHeardComesBackAtFullVolume) {
  PlayerPrefs::SetFloat("Sonidos", -60);
  LevelManager& lm = OpenSettings();
  Tap("Icono sonidos");
  ExpectVolume(lm, kGroups[1], 0);
}
}  // namespace
