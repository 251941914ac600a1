// CanvasGameManager: points, the result screen with stars and coins, and the next level.
#include <algorithm>
#include <string>
#include "play_shared/sound_ids.h"

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_state.h"
#include "services/ads.h"
#include "services/preference_keys.h"

using namespace hud_layout;

namespace {
// Adds up points during play, then turns the final score into stars, coins, a saved best and
// access to the next level. BotonSiguiente swaps the HUD for the result panel and calls
// Puntuacion, which starts the animations, the payment and the delayed return of the buttons.
// SiguienteNivel cancels what is left of that, advances the level number and brings in the new
// level under the play lock until SiguienteNivel2 ends. The action buttons are disabled during
// these steps because a repeated click would pay or advance twice.
constexpr float kSlide = hud_layout::kSlideSeconds;
// Places of the coin icons on the result panel at the start of an attempt.
constexpr Vector2 kCoinHome[6] = {{-260, 197.5f}, {-64, 267.5f}, {64, 267.5f},
                                  {208, 240},     {319, 240},    {255, 148}};
// Where the balance label sits for the coin icons: they fly there and vanish.
constexpr Vector2 kCoinTarget{0, -16};

void SetInteractable(Button* boton, bool on) {
  if (boton) boton->SetInteractable(on);
}
}  // namespace

// Grows for 0.2 s, holds for 0.1 s and returns from 0.3 s to 0.5 s. The return aims at 1 whatever
// the peak was.
void CanvasGameManager::PulsoPuntuacion(float peak) {
  if (!textPuntuacion) return;
  Transform& t = textPuntuacion->transform();
  Tweens::Scale(t, {peak, peak, 0}, 0.2f);
  Tweens::Scale(t, {1, 1, 0}, 0.2f).SetDelay(0.3f);
}

int32_t CanvasGameManager::EnemyAwardBase(int32_t characters) {
  switch (characters) {
    case 3:
      return 47000;
    case 2:
      return 37000;
    case 1:
      return 27000;
    case 0:
      return 7000;
    default:
      return -1;  // nothing launched yet: no award
  }
}

void CanvasGameManager::Puntos() {
  const int32_t a = EnemyAwardBase(spawn);
  if (a >= 0) {
    const int32_t r = Random::Range(a, a + kAwardSpread);
    if (enemigosIniciales >= 1) {
      score += r / enemigosIniciales + kAwardPerEnemy;
    } else {
      LogAuthoringError("Puntos: the level has no enemy placements");
    }
    ActualizacionPuntos();
  }
  PulsoPuntuacion(1.5f);
}

void CanvasGameManager::PuntosBloques() {
  if (!activadorBloquesPuntos) return;
  score += kBlockAward;
  ActualizacionPuntos();
  PulsoPuntuacion(1.3f);
}

void CanvasGameManager::BotonSiguiente() {
  if (!play_state::EnJuego()) return;
  SetInteractable(botonActivables[0], false);
  SetInteractable(botonActivables[1], false);
  // Continue stays on screen for its slide out: a second click must not pay the coins again.
  SetInteractable(botonActivables[2], false);
  SetInteractable(botonActivables[3], false);
  if (RectTransform* r = RectOf(botonActivables[0])) TweenAnchorPosX(*r, kBoton0ShownX, kSlide);
  if (RectTransform* r = RectOf(botonActivables[2])) {
    GameObject* boton = &r->gameObject();
    TweenAnchorPosX(*r, kBoton2HiddenX, kSlide).OnComplete([boton] { boton->SetActive(false); });
  }
  if (RectTransform* r = RectOf(botonActivables[3])) TweenAnchorPosX(*r, kBoton3ShownX, kSlide);
  const NivelesSo* nivel = NivelActual();
  if (nivel && nivel->ultimoNivel && botonActivables[0])
    botonActivables[0]->gameObject().SetActive(false);
  if (hud) TweenAnchorPos(*hud, kHudHidden, kSlide);
  if (hudPersonajes) hud_layout::SlideCharacterBar(*hudPersonajes, false);
  if (estrellas) estrellas->SetActive(true);
  if (hudScore) TweenAnchorPosX(*hudScore, kHudScoreHiddenX, kSlide);
  if (hudScore2) {
    hudScore2->gameObject().SetActive(true);
    TweenAnchorPosY(*hudScore2, kResultShownY, 0.75f);
  }
  Puntuacion();
  AudiosUI(sound_ids::kResultScreen);
  if (musicFondo) musicFondo->SetVolume(0.3f);
}

// Both limits are inclusive: 50000 gives three stars, 49999 two and 39999 one. There is no result
// without a star.
int32_t CanvasGameManager::Estrellas(int32_t puntos) {
  if (puntos >= 50000) return 3;
  if (puntos >= 40000) return 2;
  return 1;
}

int32_t CanvasGameManager::Monedas(int32_t estrellas) {
  return estrellas >= 3 ? 6 : estrellas == 2 ? 3 : 1;
}

void CanvasGameManager::Puntuacion() {
  if (coinsTextWinner) coinsTextWinner->text = std::to_string(Ads::coins);
  const int32_t s = Estrellas(score);
  const int32_t c = Monedas(s);
  AnimacionEstrella(s);
  AnimacionesCoins(c);
  TimedSequences::Start(gameObject().handle(), Botones());
  // Points that came in after the win (blocks still falling) are part of the score saved
  // here: the panel shows that score, not the one it was given at the win.
  if (textPuntuacion2) textPuntuacion2->text = std::to_string(score);
  GuardadoStart();
}

// The stars grow from the zero scale ResetearHud gives them; without that reset they would already
// be full size.
void CanvasGameManager::AnimacionEstrella(int32_t numero) {
  for (int32_t i = 0; i < numero && i < 3; ++i)
    if (RectTransform* estrella = start[static_cast<size_t>(i)])
      Tweens::Scale(estrella->transform(), {1, 1, 0}, 0.75f).SetDelay(0.5f);
}

void CanvasGameManager::AnimacionesCoins(int32_t numero) {
  for (int32_t i = 0; i < 6; ++i) {
    RectTransform* coin = animacionesCoins[static_cast<size_t>(i)];
    if (!coin) continue;
    // Coins not earned are not shown: left in place they covered the score.
    if (i >= numero) {
      coin->gameObject().SetActive(false);
      continue;
    }
    // The flight lasts from 0.6 s to 1.35 s and the shrinking from 1 s to 1.75 s, so a coin is
    // still visible when it reaches the label.
    TweenAnchorPos(*coin, kCoinTarget, 0.75f).SetDelay(0.6f);
    Tweens::Scale(coin->transform(), {0, 0, 0}, 0.75f).SetDelay(1);
  }
  if (coinsTextWinner)
    Tweens::Scale(coinsTextWinner->transform(), {1.3f, 1.3f, 0}, 0.2f)
        .SetLoops(2, LoopType::kYoyo)
        .SetDelay(1);
  TimedSequences::Start(gameObject().handle(), LlamarAudioCoin(numero));
}

Sequence CanvasGameManager::LlamarAudioCoin(int32_t coin) {
  // The reward is saved before any animation ends.
  Ads::coins = Ads::Credited(Ads::coins, coin);
  Ads::Guardar();
  co_await Wait(1);
  AudiosUI(sound_ids::kCoinCounted);
  if (coinsTextWinner) coinsTextWinner->text = std::to_string(Ads::coins);
  SetInteractable(botonActivables[0], true);
  SetInteractable(botonActivables[1], true);
}

// Button 3 waits for this sequence, while 0 and 1 are normally enabled 0.3 s earlier by
// LlamarAudioCoin. Button 2 stays disabled because it would pay again.
Sequence CanvasGameManager::Botones() {
  co_await Wait(1.3f);
  ActualizarCoinsShop();
  SetInteractable(botonActivables[0], true);
  SetInteractable(botonActivables[1], true);
  SetInteractable(botonActivables[3], true);
}

void CanvasGameManager::GuardadoStart() {
  const std::string nivelString =
      audiosUIyEfectos ? audiosUIyEfectos->nivelString : std::string(kDefaultNivelString);
  const std::string scoreString =
      audiosUIyEfectos ? audiosUIyEfectos->scoreString : std::string(kDefaultScoreString);
  const int32_t n = LevelManager::nivel;
  const std::string mejor = BestScoreKey(nivelString, n, scoreString);
  // A missing best reads as 0, and a lower score never replaces a higher one. The next level is
  // opened either way: finishing level 4 opens level 5.
  if (PlayerPrefs::GetInt(mejor, 0) < score) PlayerPrefs::SetInt(mejor, score);
  PlayerPrefs::SetInt(LevelOpenKey(nivelString, n + 1), 1);
}

// Undoes what the result screen leaves behind: grown stars, and coins that are inactive, shrunk to
// zero or moved to the label. A coin tween still running would overwrite these values.
void CanvasGameManager::ResetearHud() {
  for (RectTransform* estrella : start)
    if (estrella) estrella->transform().SetLocalScale({0, 0, 0});
  // The icons are anchored at their group's centre, so anchored and local positions agree.
  for (size_t i = 0; i < animacionesCoins.size(); ++i) {
    RectTransform* coin = animacionesCoins[i];
    if (!coin) continue;
    coin->gameObject().SetActive(true);
    coin->transform().SetLocalScale({1, 1, 1});
    coin->anchoredPosition = kCoinHome[i];
  }
  if (coinsTextWinner) coinsTextWinner->transform().SetLocalScale({1, 1, 1});
}

void CanvasGameManager::SiguienteNivel() {
  // The next level's file is read and checked when it is first opened; one that cannot be
  // played takes the player back to the menu, which says so.
  const ContenedorTipoBloques* contenedor = Contenedor();
  const int32_t siguiente = LevelManager::nivel + 1;
  if (contenedor && !LevelInPlace(*contenedor, siguiente) &&
      !Content::OpenPlayableLevel(siguiente)) {
    LevelManager::refusedLevel = siguiente;
    Salir();
    return;
  }
  CancelarTodo();
  LevelManager::nivel += 1;
  if (const NivelesSo* nivel = NivelActual(); nivel && audiosUIyEfectos) {
    const int32_t suelo1 = nivel->numeroDeSuelo - 1;
    if (suelo1 >= 0 && suelo1 < static_cast<int32_t>(audiosUIyEfectos->fondos.size()) &&
        suelo1 < static_cast<int32_t>(audiosUIyEfectos->suelos.size())) {
      if (fondo) fondo->sprite = audiosUIyEfectos->fondos[static_cast<size_t>(suelo1)];
      if (suelo) suelo->sprite = audiosUIyEfectos->suelos[static_cast<size_t>(suelo1)];
    } else {
      LogAuthoringError("SiguienteNivel: numeroDeSuelo %d has no background or ground",
                        nivel->numeroDeSuelo);
    }
  }
  Time::timeScale = play_state::kEnJuego;
  HudAnimacion();
  if (objectPooling) objectPooling->SiguienteNivelTodos();
  score = 0;
  ActualizacionPuntos();
  if (!spriteShape.empty() && spriteShape.front())
    Tweens::MoveY(spriteShape.front()->transform(), -25, 1.2f);
  InstanciarSpriteShape();
  ReiniciarPelotas();
  if (const NivelesSo* nivel = NivelActual(); nivel && honda)
    Tweens::Move(honda->transform(), nivel->posicionHonda, 1.2f);
  cambioDeNivel_ = TimedSequences::Start(gameObject().handle(), SiguienteNivel2());
  Personajes();
  Time::timeScale = play_state::kBloqueo;
  if (musicFondo) TweenFade(*musicFondo, kMusicVolume, kSlide);
  activadorBloquesPuntos = false;
  if (shop && shop->activeSelf()) shop->SetActive(false);
  // Next level slides away on screen; a second click would skip a level. The next result
  // screen makes it interactable again.
  SetInteractable(botonActivables[0], false);
  if (RectTransform* r = RectOf(botonActivables[0])) TweenAnchorPosX(*r, kBoton0HiddenX, kSlide);
}

Sequence CanvasGameManager::SiguienteNivel2() {
  co_await Wait(1.5f);
  if (spriteShape.size() > 1) {
    std::reverse(spriteShape.begin(), spriteShape.end());
    GameObject::Destroy(spriteShape[1]);
    spriteShape.erase(spriteShape.begin() + 1);
  } else if (const NivelesSo* nivel = NivelActual();
             nivel && !nivel->prefapSpriteShape && !spriteShape.empty() && spriteShape.front()) {
    // A level without terrain keeps the last piece, sunk out of view; it leaves play too, or its
    // shape would stay in the simulation and that level would play otherwise than when opened
    // from the menu.
    spriteShape.front()->SetActive(false);
  }
  Time::timeScale = play_state::kEnJuego;
}
