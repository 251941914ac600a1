// CanvasGameManager: character choice, power-ups, the in-level shop and the experience badge.
#include <cstdint>
#include <string>
#include "play_shared/sound_ids.h"

#include "content/audios_so.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "level_play/canvas_game_manager.h"
#include "level_play/power_up_effects.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "play_shared/authored.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_state.h"
#include "services/ads.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"

namespace {
// Loads the chosen character into the current projectile, spends power-up charges on that
// projectile, the attempt or the level, and sells new charges for coins. The current projectile is
// pelotas[spawn - 1], and spawn counts down as characters are launched, so the one before it sits
// at pelotas[spawn]. Charges and coins are kept in Ads, which the power-up bar and the shop both
// read. The button handlers take numbers from 1 and subtract one before indexing. Buttons are
// enabled again through SetPowerUpInteractable, which keeps the power-ups already used in the
// attempt off.
constexpr float kSlide = hud_layout::kSlideSeconds;
// A projectile with a larger x scale than this counts as grown. The growth ends at 0.65, so it is
// recognised even shortly before the tween finishes.
constexpr float kRestScaleX = 0.55f;

Ball* BallOf(GameObject* pelota) {
  return pelota ? pelota->GetComponent<Ball>() : nullptr;
}

// Sets power-up button u (which must exist) to `interactable`, then keeps disabled the
// power-ups already used in this attempt: the trajectory, the growth of a grown projectile and
// the power boost.
void SetPowerUpInteractable(CanvasGameManager& gm, size_t u, bool interactable) {
  auto& botones = gm.botonesHabilidades;
  botones[u]->SetInteractable(interactable);
  if (gm.activarHabil1 && botones[0]) botones[0]->SetInteractable(false);
  if (const GameObject* pelota = gm.CurrentProjectile();
      pelota && pelota->transform().localScale().x > kRestScaleX && botones[1])
    botones[1]->SetInteractable(false);
  if (gm.activarHabil3 && botones[2]) botones[2]->SetInteractable(false);
}
}  // namespace

void CanvasGameManager::BotonesPersonajes(int32_t tipo) {
  if (!play_state::EnJuego()) return;
  GameObject* pelota = CurrentProjectile("pelotas");
  if (!pelota || !elasticoEstatico) return;
  Ball* p = BallOf(pelota);
  if (!p) return;
  const NivelesSo* nivel = NivelActual();
  if (!nivel || !audiosUIyEfectos) return;
  const TipoDePersonaje* entrada =
      authored::At(nivel->tipoDePersonajes, tipo - 1, "tipoDePersonajes");
  if (!entrada || !authored::At(botonesPersonajes, tipo - 1, "botonesPersonajes")) return;
  const int32_t k = entrada->tipoDePersonaje;
  const PersonajeLook* look = authored::Required(audiosUIyEfectos->personajes, k, "personajes");
  if (!look) return;
  const Sprite* const* reposo = authored::At(look->sprites, 0, "personajes.sprites");
  if (!reposo) return;

  if (Camara::camara) Camara::camara->pelota = pelota->handle();
  botonTipoPersonaje = tipo;
  pelota->SetActive(true);
  if (p->spriteRenderer) p->spriteRenderer->sprite = *reposo;
  const Vector3 reposoBanda = elasticoEstatico->transform().position();
  pelota->transform().SetPosition(reposoBanda);
  for (Button* b : botonesPersonajes)
    if (b) b->SetInteractable(true);
  if (Button* const* b = authored::At(botonesPersonajes, tipo - 1, "botonesPersonajes"); b && *b)
    (*b)->SetInteractable(false);
  p->tipoDeHabilidad = k;
  SpawnParticulas(reposoBanda, Quaternion::identity(), k);
  AudioEfectos(sound_ids::PickSound(k));
  auto* circulo = pelota->GetComponent<CircleCollider2D>();
  if (circulo) {
    circulo->SetEnabled(true);
    circulo->radius = 2.5f;
  }
  elasticoEstatico->SetActive(false);
  if (spawn <= 3)
    if (Ball* anterior = BallOf(LastLaunched())) anterior->activableHabilidad = false;
  p->isPickable = true;
  ActivarDesactivarBotones(true);
  p->anchorPos = reposoBanda.xy();
  if (p->trailRenderer) {
    p->trailRenderer->startColor = look->colorTrailRenderStart;
    p->trailRenderer->endColor = look->colorTrailRenderEnd;
  }
  if (circulo) circulo->isTrigger = true;
  if (p->particulasPlumas) look->TipoDeParticula(*p->particulasPlumas);
  p->personaje = tipo - 1;
  if (spawn <= 1 && hudPersonajes)
    hud_layout::SlideCharacterBar(*hudPersonajes, false).OnComplete([this] {
      SacarHudPersonajes();
    });
  if (Camara::camara) {
    Camara::camara->FollowProjectile(true);
    Camara::camara->AllowPlayerControl(true);
  }
}

// Works on the choice held in botonTipoPersonaje at the time of the call, which may be later than
// the one that started the slide.
void CanvasGameManager::SacarHudPersonajes() {
  Button* const* boton =
      authored::At(botonesPersonajes, botonTipoPersonaje - 1, "botonesPersonajes");
  if (!boton || !*boton) return;
  (*boton)->gameObject().SetActive(false);
  (*boton)->transform().SetParent(nullptr);
}

void CanvasGameManager::AnimacionHudPersonaje(float y) {
  if (hudPersonajes) TweenAnchorPosY(*hudPersonajes, y, kSlide);
}

void CanvasGameManager::TipoDeHabilidades(int32_t tipo) {
  const int32_t i = tipo - 1;
  if (i < 0 || i >= 5) {
    LogAuthoringError("TipoDeHabilidades: power-up %d does not exist (1..5)", tipo);
    return;
  }
  const size_t u = static_cast<size_t>(i);
  if (Ads::cantidad[u] < 1) return;
  if (tipo == 3 && !activarHabil3) {
    maxPotencia = 30;
    activarHabil3 = true;
    if (botonesHabilidades[2]) botonesHabilidades[2]->SetInteractable(false);
    AudioEfectos(sound_ids::kPowerBoost);
  }
  if (tipo == 2) {
    // Without a current projectile the power-up cannot act: stop before the charge is spent.
    GameObject* pelota = CurrentProjectile("pelotas");
    if (!pelota) return;
    if (pelota->transform().localScale().x <= kRestScaleX) {
      if (Ball* b = BallOf(pelota)) b->isPickable = false;
      if (auto* rb = pelota->GetComponent<Rigidbody2D>()) rb->SetMass(7);
      Tweens::Scale(pelota->transform(), {0.65f, 0.65f, 1}, 0.6f);
      Tweens::PunchScale(pelota->transform(), {0.65f, 0.65f, 1}, 0.7f, 10, 1)
          .SetDelay(0.55f)
          .OnComplete([this] {
            // Whatever projectile is current when the growth ends becomes grabbable.
            if (GameObject* actual = CurrentProjectile("pelotas"))
              if (Ball* b = BallOf(actual)) b->isPickable = true;
          });
      if (botonesHabilidades[1]) botonesHabilidades[1]->SetInteractable(false);
    }
  }
  if (tipo == 1 && !activarHabil1) {
    activarHabil1 = true;
    AudioEfectos(sound_ids::kTrajectoryPowerUp);
    if (botonesHabilidades[0]) botonesHabilidades[0]->SetInteractable(false);
  }
  if (tipo == 4 || tipo == 5) {
    // One effect per charge: before the attempt's first launch, with no enemy to bomb, every
    // bomb still busy or a quake already shaking, nothing happens and the charge is kept.
    if (!powerUpEffects) return;
    if (!(tipo == 4 ? powerUpEffects->DropBomb() : powerUpEffects->StartQuake())) return;
  }
  Ads::cantidad[u] -= 1;
  Ads::Guardar();
  if (cantidadHabilidades[u]) cantidadHabilidades[u]->text = std::to_string(Ads::cantidad[u]);
}

// A power-up without charges and a shop item the player cannot afford keep their present state
// whatever `a` is. The block overlays are hidden in both cases.
void CanvasGameManager::ActivarDesactivarBotones(bool a) {
  for (size_t i = 0; i < 5; ++i) {
    if (Ads::cantidad[i] > 0 && botonesHabilidades[i]) SetPowerUpInteractable(*this, i, a);
    const CostosHabilidades* costo =
        audiosUIyEfectos ? authored::At(audiosUIyEfectos->costosHabilidades,
                                        static_cast<int64_t>(i), "costosHabilidades")
                         : nullptr;
    if (costo && Ads::coins >= costo->costo && botonesHabilidadesShop[i])
      botonesHabilidadesShop[i]->SetInteractable(a);
    if (blockHabilShop[i]) blockHabilShop[i]->SetActive(false);
    if (blockHabil[i]) blockHabil[i]->SetActive(false);
  }
  if (botonShop) botonShop->SetInteractable(a);
}

void CanvasGameManager::ComprarHabilidades(int32_t tipo) {
  const int32_t i = tipo - 1;
  if (i < 0 || i >= 5) {
    LogAuthoringError("ComprarHabilidades: power-up %d does not exist (1..5)", tipo);
    return;
  }
  if (!audiosUIyEfectos) return;
  const CostosHabilidades* costo =
      authored::At(audiosUIyEfectos->costosHabilidades, i, "costosHabilidades");
  const size_t u = static_cast<size_t>(i);
  // A charge past the most the save holds cannot be added, so it is not sold.
  if (!costo || Ads::coins < costo->costo || Ads::cantidad[u] == INT32_MAX) return;
  Ads::coins -= costo->costo;
  Ads::cantidad[u] += 1;
  if (cantidadHabilidades[u]) cantidadHabilidades[u]->text = std::to_string(Ads::cantidad[u]);
  if (coinsTextShop) coinsTextShop->text = std::to_string(Ads::coins);
  Ads::Guardar();
  AudiosUI(sound_ids::kCoinCounted);
  if (Ads::cantidad[u] > 0 && botonesHabilidades[u]) SetPowerUpInteractable(*this, u, true);
  for (size_t j = 0; j < 5 && j < audiosUIyEfectos->costosHabilidades.size(); ++j)
    if (Ads::coins < audiosUIyEfectos->costosHabilidades[j].costo && botonesHabilidadesShop[j])
      botonesHabilidadesShop[j]->SetInteractable(false);
}

void CanvasGameManager::ActualizarCoinsShop() {
  if (coinsTextShop) coinsTextShop->text = std::to_string(Ads::coins);
}

void CanvasGameManager::AumentoHabilidadesPrueba(int32_t tipo) {
  if (tipo < 1 || tipo > 5) return;
  const size_t u = static_cast<size_t>(tipo - 1);
  Ads::cantidad[u] = Ads::Credited(Ads::cantidad[u], 1);
  if (cantidadHabilidades[u]) cantidadHabilidades[u]->text = std::to_string(Ads::cantidad[u]);
}

// Swaps the experience picture and level number for the nivelMax object; each of the three is
// optional.
void CanvasGameManager::ActualizarNivel() {
  if (expImage) expImage->gameObject().SetActive(false);
  if (nivelText) nivelText->gameObject().SetActive(false);
  if (nivelMax) nivelMax->SetActive(true);
}
