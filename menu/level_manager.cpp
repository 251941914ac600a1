// LevelManager: star counting, world opening, the level pages, the level start and the menu's
// sound, quit, reward and volume handlers.
#include "menu/level_manager.h"

#include <string>

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/fondos_so.h"
#include "content/game_content.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "play_shared/authored.h"
#include "services/ads.h"
#include "services/preference_keys.h"

int32_t LevelManager::nivel = 1;
int32_t LevelManager::refusedLevel = 0;

namespace {
constexpr const char* kMusicaVol = "MusicaVol";
constexpr const char* kSonidosEfectos = "SonidosEfectos";
// Volumes (dB) each group had when a speaker icon muted it.
constexpr const char* kMusicaAntesDeSilencio = "MusicaAntesDeSilencio";
constexpr const char* kSonidosAntesDeSilencio = "SonidosAntesDeSilencio";
constexpr float kVolumenMaximo = 0;

// Stars of a best score: 3 above 49999, 2 above 39999, 1 above 0.
int Estrellas(int score) {
  // The highest limit is tested first, so 45000 fails the first test and gives 2.
  if (score > 49999) return 3;
  if (score > 39999) return 2;
  if (score > 0) return 1;
  return 0;
}

int BestScore(const AudiosSo& info, int32_t level) {
  return PlayerPrefs::GetInt(BestScoreKey(info.nivelString, level, info.scoreString));
}
// The coin label of the menu controller (the object tagged "Menu"), if the menu is up.
void ShowMenuCoins() {
  if (GameObject* menu = GameObject::FindWithTag("Menu"))
    if (LevelManager* lm = menu->GetComponent<LevelManager>()) lm->ActualizarCoins();
}
}  // namespace

void LevelManager::Start() {
  Ads::onCoinsChanged = &ShowMenuCoins;
  CargarEstrellas();
  AnimacionesMenu();
  ActualizarCoins();
  const float musica = PlayerPrefs::GetFloat(kMusicaKey);
  const float sonidos = PlayerPrefs::GetFloat(kSonidosKey);
  AudioMixer::SetFloat(kMusicaVol, musica);
  AudioMixer::SetFloat(kSonidosEfectos, sonidos);
  audibleMusica_ = AudibleAtStart(musica, kMusicaAntesDeSilencio);
  audibleSonidos_ = AudibleAtStart(sonidos, kSonidosAntesDeSilencio);
  if (sliderMusica) sliderMusica->SetValue(musica);
  if (sliderSonidos) sliderSonidos->SetValue(sonidos);
  if (refusedLevel != 0 && onLevelRefused) onLevelRefused(refusedLevel);
  refusedLevel = 0;
}

// Reads every level's best score, world by world. For `w` = 1 the inner loop covers levels 43 to
// 84. Without the configuration asset the star total and labels stay as they were.
void LevelManager::CargarEstrellas() {
  if (!contenedorInformacion) {
    LogAuthoringError("LevelManager: contenedorInformacion is not set; no stars counted");
    return;
  }
  startTotal = 0;
  for (int w = 0; w < kMundos; ++w) {
    for (int32_t L = kNivelesPorMundo * w + 1; L <= kNivelesPorMundo * w + kNivelesPorMundo; ++L)
      startCount += Estrellas(BestScore(*contenedorInformacion, L));
    if (Text* label = cantidadStars[static_cast<size_t>(w)])
      label->text = std::to_string(startCount) + "/" + std::to_string(kEstrellasPorMundo);
    startTotal += startCount;
    // `startCount` is a field, so it must return to zero here or the next world would begin with
    // this world's stars.
    startCount = 0;
  }
}

void LevelManager::AnimacionesMenu() {
  if (titulo) TweenAnchorPos(*titulo, {0, -110}, 2);
  // The call is tied to this component, which lets `CargarNivel` cancel it if a level is started
  // first. By the time it runs, `CargarEstrellas` has set the total it reads.
  DelayedCalls::Invoke(
      *this, [this] { CargarOtrosMapas(); }, 0.5f);
  if (botonPrincipal) {
    if (Image* image = botonPrincipal->gameObject().GetComponent<Image>()) {
      // The image is made fully transparent first so that the fade to 1 has something to bring in.
      image->color = {1, 1, 1, 0};
      TweenFade(*image, 1, 2);
    }
    // The pulse has no end of its own; `CargarNivel` stops it together with the other tweens.
    Tweens::Scale(botonPrincipal->transform(), {1.2f, 1.2f, 0}, 1).SetLoops(-1, LoopType::kYoyo);
  }
  if (musicaYsonido) TweenAnchorPos(*musicaYsonido, {-86, 0}, 2);
  if (salir) TweenAnchorPos(*salir, {115, 115}, 2);
}

void LevelManager::CargarOtrosMapas() {
  // The limits rise with `k`, so the first one not reached ends the loop. With 150 stars, worlds
  // 0, 1 and 2 open (0, 70 and 140) and world 3, at 210, stays locked. World 0 needs no stars.
  for (int k = 0; k < kMundos && startTotal >= kEstrellasPorMundoAbierto * k; ++k) {
    const auto i = static_cast<size_t>(k);
    if (blockButton[i]) blockButton[i]->SetInteractable(true);
    if (starts[i]) starts[i]->SetActive(false);
    if (startsText[i]) startsText[i]->SetActive(true);
  }
}

void LevelManager::ActualizarCoins() {
  if (coinsText) coinsText->text = std::to_string(Ads::coins);
}

// Only the offset changes here; the buttons keep their previous page until `Botones` runs.
void LevelManager::BotonMisiones(int32_t numero) {
  num = numero;
}

// Dresses the same set of buttons again for each page. A button needs its click action once, while
// its level, picture, label and locked state are worked out on every call.
void LevelManager::Botones() {
  if (!contenedorInformacion) {
    LogAuthoringError("LevelManager: contenedorInformacion is not set; level buttons left alone");
    return;
  }
  const auto& faces = contenedorInformacion->spritesBotones;
  // Faces 0 to 3 are chosen by star count and face 4 is the locked one, hence the minimum of five.
  if (faces.size() < 5) {
    LogAuthoringError("spritesBotones has %zu entries, the level buttons need 5", faces.size());
    return;
  }
  const int32_t existing = NivelesExistentes();
  // Existing entries survive the resize and new ones get -1, which marks buttons that have no
  // click action yet.
  nivelBoton.resize(botones.size(), -1);
  for (size_t i = 0; i < botones.size(); ++i) {
    GameObject* go = botones[i];
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button) {
      LogAuthoringError("botones[%zu] has no button", i);
      // Buttons before this one are already updated; this one and those after it are left alone.
      return;
    }
    Image* image = go->GetComponent<Image>();
    Text* label = go->GetComponentInChildren<Text>(true);
    // `d` counts from 0 and `L` from 1. With `num` = 42, the button at `i` = 4 stands for index
    // 46, level 47, and its label shows 5, the place within the world.
    const int32_t d = num + static_cast<int32_t>(i);
    const int32_t L = d + 1;
    // Binding again on every page would make one click run several actions. The action keeps the
    // button's position, not its level, and looks the level up when clicked. The handle lets it do
    // nothing if the menu object is gone.
    if (nivelBoton[i] < 0) {
      const ObjectHandle self = gameObject().handle();
      button->onClick.AddListener([self, i] {
        GameObject* owner = self.Get();
        LevelManager* lm = owner ? owner->GetComponent<LevelManager>() : nullptr;
        if (lm) lm->CargarNivel(lm->nivelBoton[i]);
      });
    }
    nivelBoton[i] = d;
    // The first level of a page needs no stored flag, while the others need theirs to be 1. Both
    // must also exist in the content.
    const bool open =
        (i == 0 || PlayerPrefs::GetInt(LevelOpenKey(contenedorInformacion->nivelString, L)) == 1) &&
        L <= existing;
    const Sprite* face = faces[4];
    if (open) {
      face = faces[static_cast<size_t>(Estrellas(BestScore(*contenedorInformacion, L)))];
      if (label) label->text = std::to_string(i + 1);
    } else if (label) {
      label->text.clear();
    }
    button->SetInteractable(open);
    if (image) image->sprite = face;
  }
}

// With no content asset the count is 0, so `Botones` locks every button and `CargarNivel` refuses
// every level.
int32_t LevelManager::NivelesExistentes() const {
  return niveles ? static_cast<int32_t>(niveles->niveles.size()) : 0;
}

void LevelManager::CargarNivel(int32_t numero) {
  const int32_t existing = NivelesExistentes();
  if (numero < 0 || numero >= existing) {
    LogWarning("level %d is not in the content (%d levels); it is not started", numero + 1,
               existing);
    return;
  }
  // A level's file is read and checked when it is first opened; one that cannot be played
  // leaves the player in the menu.
  if (!LevelInPlace(*niveles, numero + 1) && !Content::OpenPlayableLevel(numero + 1)) {
    if (onLevelRefused) onLevelRefused(numero + 1);
    return;
  }
  Tweens::KillAll(false);
  DelayedCalls::CancelInvoke(*this);
  TimedSequences::StopOwnedBy(gameObject().handle());
  nivel = numero + 1;
  SceneManager::LoadScene(SceneManager::ActiveSceneIndex() + 1);
}

void LevelManager::MenuMisiones(int32_t mision) {
  if (!contenedorInformacion || !scroller) return;
  // World numbers begin at 1 and the list at 0. If no entry is found, the current background
  // stays.
  if (const Sprite* const* fondo =
          authored::At(contenedorInformacion->fondos, mision - 1, "fondos"))
    scroller->sprite = *fondo;
}

void LevelManager::SonidoAtrasYSonidoClick(int32_t numero) {
  if (!contenedorInformacion || !audioSource) return;
  if (const AudioClip* const* clip =
          authored::At(contenedorInformacion->audios, numero, "audios")) {
    audioSource->clip = *clip;
    audioSource->Play();
  }
}

void LevelManager::BotoneSalir() {
  Application::Quit();
}

void LevelManager::BotonReward() {
  if (Ads::instance) Ads::instance->MostrarReward();
}

void LevelManager::ActivadorMusica() {
  if (!sliderMusica) return;
  // The mixer changes before the value is stored, so the new volume is heard while the slider
  // moves.
  AudioMixer::SetFloat(kMusicaVol, sliderMusica->value());
  GuardarVolumenMusica();
}

void LevelManager::GuardarVolumenMusica() {
  GuardarVolumen(sliderMusica, kMusicaKey, imageMusica, 0, audibleMusica_, kMusicaAntesDeSilencio);
}

void LevelManager::GuardarVolumen(const Slider* slider, const char* clave, Image* icono,
                                  int32_t iconoSonando, float& audible, const char* claveAntes) {
  if (!slider) return;
  const float v = slider->value();
  PlayerPrefs::SetFloat(clave, v);
  if (v > kVolumenSilencio)
    audible = v;
  else
    PlayerPrefs::SetFloat(claveAntes, audible);  // a write only when it differs
  if (!icono || !spritesSonidos) return;
  const int32_t i = v == kVolumenSilencio ? iconoSonando + 1 : iconoSonando;
  if (const Sprite* const* icon = authored::At(spritesSonidos->fondos, i, "spritesSonidos"))
    icono->sprite = *icon;
}

void LevelManager::ActivadorSonidoEfectos() {
  if (!sliderSonidos) return;
  AudioMixer::SetFloat(kSonidosEfectos, sliderSonidos->value());
  GuardarVolumenSonidos();
}

void LevelManager::GuardarVolumenSonidos() {
  GuardarVolumen(sliderSonidos, kSonidosKey, imageSonido, 2, audibleSonidos_,
                 kSonidosAntesDeSilencio);
}

float LevelManager::AudibleAtStart(float volumen, const char* clave) {
  if (volumen > kVolumenSilencio && volumen <= kVolumenMaximo) return volumen;
  const float antes = PlayerPrefs::GetFloat(clave, kVolumenMaximo);
  return antes > kVolumenSilencio && antes <= kVolumenMaximo ? antes : kVolumenMaximo;
}

void LevelManager::ToggleMute(Slider* slider, float audible) {
  if (slider) slider->SetValue(slider->value() > kVolumenSilencio ? kVolumenSilencio : audible);
}

void LevelManager::ToggleMusicMute() {
  ToggleMute(sliderMusica, audibleMusica_);
}

void LevelManager::ToggleEffectsMute() {
  ToggleMute(sliderSonidos, audibleSonidos_);
}

void LevelManager::DescribeFields(FieldWriter& w) const {
  w.Int("nivel", nivel);
  w.Int("num", num);
  w.Int("startTotal", startTotal);
  w.Refs("blockButton", blockButton);
  w.Refs("botones", botones);
  w.Ref("coinsText", coinsText);
  w.Ref("scroller", scroller);
  w.Ref("sliderMusica", sliderMusica);
  w.Ref("sliderSonidos", sliderSonidos);
}
