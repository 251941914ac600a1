// CanvasGameManager: the countdown of characters, win and loss, and the reset of an attempt.
#include <string>
#include "play_shared/sound_ids.h"

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "level_play/power_up_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_tween.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "play_shared/authored.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_state.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"
#include "slingshot/shot_trace.h"

using namespace hud_layout;

namespace {
constexpr float kSlide = hud_layout::kSlideSeconds;
// A character waiting in the slingshot.
constexpr float kGrabRadius = 2.5f;
constexpr float kRestMass = 2;
constexpr Vector3 kRestScale{0.55f, 0.55f, 1};

}  // namespace

// Starts the win sequence only once no enemy object is left under `enemigos`; with `enemigos`
// unset, nothing starts. The sequence is started on this object's handle and runs on after this
// call returns.
void CanvasGameManager::Ganar() {
  if (enemigos && enemigos->childCount() == 0)
    TimedSequences::Start(gameObject().handle(), Ganaste());
}

// Runs in two parts around a one-second wait. The buttons go off, the camera moves to its final
// position and the score text is filled at once; the two result buttons slide in after the wait.
Sequence CanvasGameManager::Ganaste() {
  ActivarDesactivarBotones(false);
  if (Camara::camara) Camara::camara->CamaraPosicionFinal();
  if (textPuntuacion2) textPuntuacion2->text = std::to_string(score);
  co_await Wait(1);
  // The state is read again because play can stop during the second of waiting. In that case the
  // result buttons stay where they are.
  if (!play_state::EnJuego()) co_return;
  if (RectTransform* r = RectOf(botonActivables[1])) {
    r->gameObject().SetActive(true);
    TweenAnchorPosY(*r, kBoton1ShownY, kSlide);
  }
  if (RectTransform* r = RectOf(botonActivables[2])) {
    r->gameObject().SetActive(true);
    botonActivables[2]->SetInteractable(true);  // the last result screen's click disabled it
    TweenAnchorPosX(*r, kBoton2ShownX, kSlide);
  }
}

void CanvasGameManager::OnLaunched(GameObject* character) {
  if (line) line->SetEnabled(false);
  if (line2) line2->SetEnabled(false);
  spawn -= 1;
  isPickable2 = false;
  SacarHudPersonajes();
  AudioEfectos(activarHabil3 ? sound_ids::kBoostedLaunch : sound_ids::kLaunch);
  if (shotTrace && character) shotTrace->Begin(*character);
  if (spawn <= 0) Perdiste();
}

void CanvasGameManager::Perdiste() {
  TimedSequences::Start(gameObject().handle(), Perdiste2());
}

// The loss is decided 8 seconds after `Perdiste` is called, from the values at that moment. An
// enemy destroyed late can still prevent it, and so can a reset in between, because
// `ReiniciarPelotas` puts `spawn` back to 4.
Sequence CanvasGameManager::Perdiste2() {
  co_await Wait(8);
  if (spawn <= 0 && enemigos && enemigos->childCount() >= 1 && play_state::EnJuego()) {
    if (hudPersonajes) hud_layout::SlideCharacterBar(*hudPersonajes, false);
    // `Perdiste1` hangs on the end of this slide, so the loss screen enters only after the HUD has
    // left. Without a `hud` it is not opened from here.
    if (hud) TweenAnchorPos(*hud, kHudHidden, kSlide).OnComplete([this] { Perdiste1(); });
  }
  // This part lies outside the condition above and so follows on both paths. The pause counts from
  // the start of the slides, not from their end.
  co_await Wait(0.8f);
  if (botonActivables[1]) botonActivables[1]->SetInteractable(true);
  if (botonActivables[3]) botonActivables[3]->SetInteractable(true);
}

void CanvasGameManager::Perdiste1() {
  if (musicFondo) musicFondo->SetVolume(0.1f);
  Time::timeScale = play_state::kBloqueo;
  if (RectTransform* r = RectOf(botonActivables[1])) {
    r->gameObject().SetActive(true);
    TweenAnchorPosY(*r, kBoton1ShownY, kSlide);
  }
  if (RectTransform* r = RectOf(botonActivables[3])) {
    r->gameObject().SetActive(true);
    TweenAnchorPosX(*r, kBoton3ShownX, kSlide);
  }
  if (perdiste) {
    perdiste->SetActive(true);
    if (auto* r = perdiste->GetComponent<RectTransform>())
      TweenAnchorPosY(*r, kPerdisteShownY, 0.75f).OnComplete([this] {
        AudiosUI(sound_ids::kLosePanelIn);
      });
  }
}

void CanvasGameManager::ReiniciarPelotas() {
  CerrarPantallas();
  activarHabil1 = false;
  activadorBloquesPuntos = true;
  activarHabil3 = false;
  ActivarDesactivarBotones(false);
  if (line) line->SetEnabled(false);
  if (line2) line2->SetEnabled(false);
  if (elasticoEstatico) elasticoEstatico->SetActive(true);
  spawn = 4;
  isPickable2 = false;
  maxPotencia = 25;

  const NivelesSo* nivel = NivelActual();
  for (int32_t i = 0; i < 4; ++i)
    if (!nivel || !ReiniciarPelota(i, *nivel)) break;

  if (musicFondo) TweenFade(*musicFondo, kMusicVolume, kSlide);
  if (Camara::camara) Camara::camara->Resetear();
  if (nivel) enemigosIniciales = static_cast<int32_t>(nivel->posicionesEnemigos.size());
  if (objectPooling) objectPooling->DesactivarObjectosHabilidades();
  if (shotTrace) shotTrace->Clear();
  if (powerUpEffects) powerUpEffects->Cancel();
  if (hud) hud->gameObject().SetActive(true);
  if (hudScore) hudScore->gameObject().SetActive(true);
  if (hudPersonajes) {
    hudPersonajes->gameObject().SetActive(true);
    hudPersonajes->anchoredPosition = {0, hud_layout::kBarHiddenY};
  }
  if (RectTransform* r = RectOf(botonActivables[0])) TweenAnchorPosX(*r, kBoton0HiddenX, kSlide);
  if (RectTransform* r = RectOf(botonActivables[1])) TweenAnchorPosY(*r, kBoton1HiddenY, kSlide);
  if (RectTransform* r = RectOf(botonActivables[3])) TweenAnchorPosX(*r, kBoton3HiddenX, kSlide);
  if (estrellas) estrellas->SetActive(false);
  ResetearHud();
}

// Closes whichever screens are open and leaves inactive ones alone. The loss and result panels are
// switched off only when their slides end, so they stay visible while leaving.
void CanvasGameManager::CerrarPantallas() {
  if (pause && pause->activeSelf()) PauseSalir();
  if (perdiste && perdiste->activeSelf()) {
    if (auto* r = perdiste->GetComponent<RectTransform>()) {
      // The completion action captures the panel itself, so it does not need this manager or its
      // `perdiste` field when it runs.
      GameObject* panel = perdiste;
      TweenAnchorPosY(*r, kPerdisteHiddenY, kSlide).OnComplete([panel] {
        panel->SetActive(false);
      });
    }
  }
  if (hudScore2 && hudScore2->gameObject().activeSelf()) {
    GameObject* panel = &hudScore2->gameObject();
    TweenAnchorPosY(*hudScore2, kResultHiddenY, 1).OnComplete([panel] { panel->SetActive(false); });
  }
  // This button disappears at once instead of sliding. Parking it gives `Ganaste` the starting
  // point for its next horizontal slide.
  if (RectTransform* r = RectOf(botonActivables[2]); r && r->gameObject().activeSelf()) {
    r->gameObject().SetActive(false);
    r->anchoredPosition = kBoton2Parked;
  }
  if (botonActivables[1]) botonActivables[1]->SetInteractable(true);
  // Button 3 stays unclickable until `Perdiste2` enables it again at its end.
  if (botonActivables[3]) botonActivables[3]->SetInteractable(false);
}

// Returns character `i` to its waiting state, inactive and with its button ready. False means a
// needed part is absent, and it tells `ReiniciarPelotas` to stop.
bool CanvasGameManager::ReiniciarPelota(int32_t i, const NivelesSo& nivel) {
  GameObject* pelota = pelotas[static_cast<size_t>(i)];
  if (!pelota) return false;
  Ball* ball = pelota->GetComponent<Ball>();
  const PersonajeLook* look = LookOfEntry(i);
  if (!ball || !look) return false;
  // Particles mark the spot where a character still in play vanishes. This must come before
  // `tipoDeHabilidad` is overwritten further down, because the effect uses the type the character
  // had until now.
  if (pelota->activeSelf())
    SpawnParticulas(pelota->transform().position(), Quaternion::identity(), ball->tipoDeHabilidad);
  if (auto* rb = pelota->GetComponent<Rigidbody2D>()) rb->Sleep();
  pelota->SetTag("Untagged");
  if (auto* circulo = pelota->GetComponent<CircleCollider2D>()) {
    circulo->radius = kGrabRadius;
    circulo->isTrigger = true;
    // The grab circle is sized and made a trigger but left disabled, so the character has no
    // active circle until other code enables it.
    circulo->SetEnabled(false);
  }
  pelota->transform().SetRotation(0);
  if (auto* rb = pelota->GetComponent<Rigidbody2D>()) {
    // Gravity is zero so that a waiting character does not fall once its object is active.
    rb->SetGravityScale(0);
    rb->SetMass(kRestMass);
  }
  if (ball->cuero) ball->cuero->SetActive(false);
  if (auto* trail = pelota->GetComponent<TrailRenderer>()) {
    trail->SetEnabled(false);
    trail->startColor = look->colorTrailRenderStart;
    trail->endColor = look->colorTrailRenderEnd;
  }
  if (ball->botonHabilidad) {
    ball->botonHabilidad->gameObject().SetActive(false);
    ball->botonHabilidad->SetInteractable(false);
  }
  pelota->transform().SetLocalScale(kRestScale);
  if (auto* sr = pelota->GetComponent<SpriteRenderer>()) {
    sr->SetEnabled(true);
    // Entry 0 of the look's sprites is the resting picture. If it is absent the method ends here,
    // before the object is deactivated and its button restored.
    const Sprite* const* reposo = authored::At(look->sprites, 0, "personajes.sprites");
    if (!reposo) return false;
    sr->sprite = *reposo;
  }
  ball->activableHabilidad = false;
  ball->LimpiarParticulas();
  pelota->SetActive(false);
  // From here on the character has the type the level lists at the same index.
  ball->tipoDeHabilidad = nivel.tipoDePersonajes[static_cast<size_t>(i)].tipoDePersonaje;
  if (ball->particulasPlumas) look->TipoDeParticula(*ball->particulasPlumas);
  if (Button* boton = botonesPersonajes[static_cast<size_t>(i)]) {
    boton->gameObject().SetActive(true);
    boton->SetInteractable(true);
    // The button goes back under the character bar, and the scale is then set to 1 whatever it was
    // before.
    if (hudPersonajes) boton->transform().SetParent(&hudPersonajes->transform(), false);
    boton->transform().SetLocalScale({1, 1, 1});
  }
  return true;
}
