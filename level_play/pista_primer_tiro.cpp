// PistaPrimerTiro: when the hand shows, where it goes and how it moves.
#include "level_play/pista_primer_tiro.h"

#include <cmath>

#include "level_play/canvas_game_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_state.h"
#include "services/preference_keys.h"
#include "slingshot/ball.h"

namespace {
// The character bar counts as arrived within this many canvas units of its shown place.
constexpr float kBarraLlegada = 0.5f;
// A loaded character counts as resting in the slingshot this close to its anchor (world units).
constexpr float kEnReposo = 0.01f;
// Tap: the hand comes down from this far above the button (canvas units), presses at this
// scale for the middle of the cycle, and lifts again.
constexpr float kAlturaToque = 60;
constexpr float kEscalaPulsada = 0.85f;

float Suave(float t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return t * t * (3 - 2 * t);
}

bool Activo(const GameObject* g) {
  return g && g->activeInHierarchy();
}
}  // namespace

void PistaPrimerTiro::Start() {
  Mostrar(Paso::kNada);
  if (PlayerPrefs::GetInt(kPistaPrimerTiroKey, 0) != 0) SetEnabled(false);
}

PistaPrimerTiro::Situacion PistaPrimerTiro::Observar() const {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm || !play_state::EnJuego() || gm->CambiandoDeNivel()) return Situacion::kFuera;
  if (Activo(gm->pause) || Activo(gm->shop) || Activo(gm->perdiste)) return Situacion::kFuera;
  if (gm->hudScore2 && Activo(&gm->hudScore2->gameObject())) return Situacion::kFuera;
  // No live enemy: the level is won (or has none), there is nothing to aim at.
  if (!gm->enemigos || gm->enemigos->childCount() == 0) return Situacion::kFuera;
  // The level is playable once the character bar has arrived.
  if (!gm->hudPersonajes || !Activo(&gm->hudPersonajes->gameObject()) ||
      std::fabs(gm->hudPersonajes->anchoredPosition.y - hud_layout::kBarShownY) > kBarraLlegada)
    return Situacion::kFuera;
  const GameObject* pelota = gm->pelotas[3];  // the first character of an attempt
  if (!pelota) return Situacion::kFuera;
  if (!pelota->activeSelf()) return Situacion::kSinCargar;
  const Ball* ball = pelota->GetComponent<Ball>();
  if (ball && ball->isPickable &&
      Vector2::Distance(pelota->transform().position().xy(), ball->anchorPos) < kEnReposo)
    return Situacion::kCargado;
  return Situacion::kOcupado;
}

void PistaPrimerTiro::Update() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm) return;
  if (gm->spawn < 4) {
    Terminar();
    return;
  }
  const Situacion ahora = Observar();
  if (ahora != situacion_) {
    // Every change starts the wait again: the hint waits for a still moment.
    situacion_ = ahora;
    espera_ = 0;
    Mostrar(Paso::kNada);
  }
  if (ahora == Situacion::kFuera || ahora == Situacion::kOcupado) return;
  espera_ += Time::deltaTime;
  if (espera_ < kEspera) return;
  if (ahora == Situacion::kSinCargar) {
    Mostrar(Paso::kToque);
    MoverToque();
  } else {
    Mostrar(Paso::kArrastre);
    MoverArrastre();
  }
}

void PistaPrimerTiro::Mostrar(Paso paso) {
  paso_ = paso;
  if (imagenMano) imagenMano->SetEnabled(paso != Paso::kNada);
}

void PistaPrimerTiro::Poner(Vector2 pixel, float escala) {
  if (!mano || !lienzo) return;
  const float s = lienzo->scaleFactor();
  if (s <= 0) return;
  mano->anchoredPosition = pixel * (1 / s);
  mano->transform().SetLocalScale({escala, escala, 1});
}

void PistaPrimerTiro::MoverToque() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  Button* boton = gm ? gm->botonesPersonajes[0] : nullptr;
  const RectTransform* rect = boton ? boton->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect || !Activo(&boton->gameObject())) {
    Mostrar(Paso::kNada);
    return;
  }
  // Down over the first third, pressed over the second, up over the last.
  const float t = std::fmod(espera_ - kEspera, kCicloToque) / kCicloToque;
  const float alto = t < 1.0f / 3 ? 1 - Suave(t * 3) : t < 2.0f / 3 ? 0 : Suave(t * 3 - 2);
  const float escala = alto == 0 ? kEscalaPulsada : 1;
  UI::Layout();  // the button's rectangle as it is now (only changed trees are laid out)
  const Vector2 centro = rect->screenRect().center();
  Poner({centro.x, centro.y + alto * kAlturaToque * lienzo->scaleFactor()}, escala);
}

void PistaPrimerTiro::MoverArrastre() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const Camera* camara = Camera::main();
  const Ball* ball = gm && gm->pelotas[3] ? gm->pelotas[3]->GetComponent<Ball>() : nullptr;
  if (!camara || !ball) {
    Mostrar(Paso::kNada);
    return;
  }
  // Press on the character (0.25 of the cycle), pull back (0.45), hold (0.3).
  const float t = std::fmod(espera_ - kEspera, kCicloArrastre) / kCicloArrastre;
  const float avance = Suave((t - 0.25f) / 0.45f);
  const Vector2 desde = ball->anchorPos, hasta = ball->anchorPos + kTiron;
  const Vector2 mundo = desde + (hasta - desde) * avance;
  const Vector2 pixel = camara->WorldToScreenPoint({mundo.x, mundo.y, 0}).xy();
  Poner(pixel, t < 0.25f ? 1 : kEscalaPulsada);
}

void PistaPrimerTiro::Terminar() {
  Mostrar(Paso::kNada);
  PlayerPrefs::SetInt(kPistaPrimerTiroKey, 1);
  SetEnabled(false);
}

void PistaPrimerTiro::DescribeFields(FieldWriter& out) const {
  out.Ref("mano", mano);
  out.Ref("imagenMano", imagenMano);
  out.Ref("lienzo", lienzo);
  out.Int("paso", static_cast<int>(paso_));
}
