// CanvasGameManager: scene set-up, band drawing and the shared services of the gameplay scene.
#include "level_play/canvas_game_manager.h"

#include <string>

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "level_build/object_pool.h"
#include "level_play/power_up_effects.h"
#include "menu/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "play_shared/authored.h"
#include "play_shared/hud_layout.h"
#include "services/ads.h"
#include "slingshot/shot_trace.h"

// Sets up the gameplay scene in two steps and then offers shared services to it. Awake fixes the
// level number, dresses the background and starts the terrain rising; Start, which relies on that
// number, slides in the HUD and slingshot, fills the labels and starts the pools. Level data is
// reached through NivelActual, which indexes the container with the static LevelManager::nivel,
// and character looks go one step further through LookOfEntry. The band is drawn from LateUpdate
// while isPickable2 is set, a flag that ActivarLineRender keeps in step with the two renderers.
// Unwired references and failed lookups end or skip the step concerned, so a partly built scene
// still runs.
CanvasGameManager* CanvasGameManager::gm = nullptr;

namespace {
using hud_layout::kHudScoreShownX;
using hud_layout::kHudShown;
using hud_layout::kSlideSeconds;
// Applies to the main strip alone: it arrives at 2.7 + 0.5 = 3.2 s, while the score box, which has
// no delay, is in place after 0.5 s.
constexpr float kHudDelay = 2.7f;
// The slingshot waits off to the left until it slides to the level's own place.
constexpr Vector3 kHondaCreation{-22, -3, 0};
// Same length as the terrain's rise, so the slingshot and the ground settle at about the same
// time.
constexpr float kHondaSlideSeconds = 1.2f;
// Terrain rises from below the ground into place.
constexpr float kTerrainStartY = -20;
constexpr float kTerrainRiseSeconds = 1.2f;
// The band thins as it stretches: full width at rest, thinnest from a squared pull of 4 on.
constexpr float kBandWidthRest = 0.45f;
constexpr float kBandWidthFullPull = 0.25f;
// One quarter, so that a sizeLine of 4 gives an interpolation factor of 1.
constexpr float kBandPullScale = 0.25f;
}  // namespace

// --- Lookups -------------------------------------------------------------------------------

const ContenedorTipoBloques* CanvasGameManager::Contenedor() const {
  // A pool that is wired but has no container of its own also falls through to nivelesSinPool.
  if (objectPooling && objectPooling->niveles) return objectPooling->niveles;
  return nivelesSinPool;
}

GameObject* CanvasGameManager::CurrentProjectile(const char* neededBy) const {
  if (neededBy) {
    GameObject* const* slot = authored::At(pelotas, spawn - 1, neededBy);
    return slot ? *slot : nullptr;
  }
  return spawn >= 1 && spawn <= static_cast<int32_t>(pelotas.size())
             ? pelotas[static_cast<size_t>(spawn - 1)]
             : nullptr;
}

GameObject* CanvasGameManager::LastLaunched() const {
  return spawn >= 0 && spawn < static_cast<int32_t>(pelotas.size())
             ? pelotas[static_cast<size_t>(spawn)]
             : nullptr;
}

LevelOutcome CanvasGameManager::Outcome() const {
  LevelOutcome o;
  o.score = score;
  o.enemiesLeft = enemigos ? enemigos->childCount() : 0;
  o.charactersLeft = spawn;
  o.currentProjectile = CurrentProjectile();
  o.won = spawn < static_cast<int32_t>(pelotas.size()) && o.enemiesLeft == 0;
  o.lost = perdiste && perdiste->activeSelf();
  return o;
}

const NivelesSo* CanvasGameManager::NivelActual() const {
  const ContenedorTipoBloques* contenedor = Contenedor();
  if (!contenedor) {
    LogAuthoringError("CanvasGameManager: no level container is wired");
    return nullptr;
  }
  // Level numbers start at 1: nivel 1 reads niveles[0], and nivel 0 gives index -1, which is
  // reported and returns nullptr.
  return authored::Required(contenedor->niveles, LevelManager::nivel - 1, "niveles");
}

// Two lookups in a row: `personaje` is a place in the level's queue, counted from 0, and the entry
// found there holds the index into the shared looks. If entry 2 has tipoDePersonaje 5, the result
// is personajes[5], not personajes[2].
const PersonajeLook* CanvasGameManager::LookOfEntry(int32_t personaje) const {
  const NivelesSo* nivel = NivelActual();
  if (!nivel || !audiosUIyEfectos) return nullptr;
  const TipoDePersonaje* entrada =
      authored::At(nivel->tipoDePersonajes, personaje, "tipoDePersonajes");
  if (!entrada) return nullptr;
  return authored::Required(audiosUIyEfectos->personajes, entrada->tipoDePersonaje, "personajes");
}

// --- Lifecycle -----------------------------------------------------------------------------

void CanvasGameManager::Awake() {
  gm = this;
  ListenToReports();
  LevelManager::nivel = LevelManager::nivel + nivell - 1;
  const NivelesSo* nivel = NivelActual();
  if (!nivel || !audiosUIyEfectos) return;
  const int32_t suelo1 = nivel->numeroDeSuelo - 1;
  if (authored::At(audiosUIyEfectos->fondos, suelo1, "fondos") == nullptr ||
      authored::At(audiosUIyEfectos->suelos, suelo1, "suelos") == nullptr)
    return;
  if (fondo) fondo->sprite = audiosUIyEfectos->fondos[static_cast<size_t>(suelo1)];
  if (suelo) suelo->sprite = audiosUIyEfectos->suelos[static_cast<size_t>(suelo1)];
  InstanciarSpriteShape();
  if (honda) honda->transform().SetPosition(kHondaCreation);
  maxPotencia = 25;
}

void CanvasGameManager::Start() {
  // Runs before the level check, so the HUD comes in even when no level can be read.
  HudAnimacion2();
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  // Starts from the spot where Awake parked the slingshot, so the slide depends on Awake having
  // run first.
  if (honda) Tweens::Move(honda->transform(), nivel->posicionHonda, kHondaSlideSeconds);
  ActualizacionPuntos();
  // Taken from the level asset's placements, not from counting live objects, so it does not depend
  // on the pools having been filled.
  enemigosIniciales = static_cast<int32_t>(nivel->posicionesEnemigos.size());
  for (size_t i = 0; i < 5; ++i) {
    if (cantidadHabilidades[i]) cantidadHabilidades[i]->text = std::to_string(Ads::cantidad[i]);
    if (botonesHabilidades[i]) botonesHabilidades[i]->SetInteractable(false);
    if (botonesHabilidadesShop[i]) botonesHabilidadesShop[i]->SetInteractable(false);
  }
  if (botonShop) botonShop->SetInteractable(false);
  ActivarDesactivarBotones(false);
  if (coinsTextShop) coinsTextShop->text = std::to_string(Ads::coins);
  if (objectPooling) objectPooling->IniciarPooling();
  Personajes();
  // Far above any usual display rate, so in effect uncapped; vertical sync is turned off with it
  // so that it does not set the pace instead.
  Application::targetFrameRate = 999;
  QualitySettings::vSyncCount = 0;
}

void CanvasGameManager::OnDestroy() {
  if (gm == this) gm = nullptr;
  play_reports::StopListening(this);
}

void CanvasGameManager::ListenToReports() {
  play_reports::Listen({this, [this](const play_reports::Report& r) { ReadReport(r); },
                        [this] { AfterReports(); }, [this] { return audiosUIyEfectos; },
                        [this] { return MakeSlingshotView(); }});
}

play_reports::SlingshotView CanvasGameManager::MakeSlingshotView() const {
  return {spawn, maxPotencia, activarHabil1, hudPersonajes, honda, pelotas};
}

void CanvasGameManager::ReadReport(const play_reports::Report& report) {
  switch (report.kind) {
    case play_reports::Kind::kSound:
      AudioEfectos(report.sound, report.volume);
      break;
    case play_reports::Kind::kBlockBroke:
      PuntosBloques();
      break;
    case play_reports::Kind::kEnemyDied:
      Puntos();
      enemyDiedInBatch_ = true;
      break;
    default:
      ReadBallReport(report);
      break;
  }
}

void CanvasGameManager::ReadBallReport(const play_reports::Report& report) {
  using play_reports::Kind;
  const Quaternion none = Quaternion::identity();
  switch (report.kind) {
    case Kind::kAiming:
      sizeLine = report.amount;
      ActivarDesactivarBotones(false);
      break;
    case Kind::kBand:
      ActivarLineRender(report.on);
      break;
    case Kind::kTrajectoryDot:
      SpawnTrayectoria(report.position, report.on);
      break;
    case Kind::kReleasedWeak:
      ActivarDesactivarBotones(true);
      break;
    case Kind::kLaunched:
      OnLaunched(report.object);
      break;
    case Kind::kFlightBegan:
      if (elasticoEstatico) elasticoEstatico->SetActive(true);
      break;
    case Kind::kLook:
      CambioSprite(report.renderer, report.entry, report.index);
      break;
    case Kind::kBurst:
      SpawnParticulas(report.position, none, report.index);
      break;
    case Kind::kTraceEnded:
      if (shotTrace && report.object) shotTrace->End(*report.object);
      break;
    case Kind::kAbilityUsed:
      if (shotTrace && report.object) shotTrace->AbilityFired(*report.object);
      break;
    case Kind::kFragment:
      SpawnHabilidad2(report.position, none, report.vector);
      break;
    case Kind::kTripleCopy:
      SpawnHabilidad3(report.position, none, report.index);
      break;
    case Kind::kSpinObject:
      SpawnHabilidad4(report.position, report.amount, report.vector);
      break;
    case Kind::kSound:
    case Kind::kBlockBroke:
    case Kind::kEnemyDied:
      break;
  }
}

void CanvasGameManager::AfterReports() {
  // Every death of the batch has been counted: the win sees the whole score.
  if (!enemyDiedInBatch_) return;
  enemyDiedInBatch_ = false;
  Ganar();
}

void CanvasGameManager::LateUpdate() {
  if (isPickable2) UpdateLine();
}

// --- Scene set-up --------------------------------------------------------------------------

void CanvasGameManager::InstanciarSpriteShape() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel || !nivel->prefapSpriteShape) return;
  GameObject* terreno =
      Instantiate(*nivel->prefapSpriteShape, {0, kTerrainStartY, 0}, Quaternion::identity());
  if (!terreno) return;
  // Earlier pieces stay in the list; this method only adds, which keeps the newest terrain at the
  // back.
  spriteShape.push_back(terreno);
  Tweens::MoveY(terreno->transform(), 0, kTerrainRiseSeconds);
}

void CanvasGameManager::HudAnimacion() {
  if (hud) TweenAnchorPos(*hud, kHudShown, kSlideSeconds).SetDelay(kHudDelay);
  if (hudScore) TweenAnchorPosX(*hudScore, kHudScoreShownX, kSlideSeconds);
}

// ActualizarNivel hangs on the strip's tween: it runs about 3.2 s after the call, and not at all
// if hud is unwired or the tween is cancelled before it ends.
void CanvasGameManager::HudAnimacion2() {
  if (hud)
    TweenAnchorPos(*hud, kHudShown, kSlideSeconds).SetDelay(kHudDelay).OnComplete([this] {
      ActualizarNivel();
    });
  if (hudScore) TweenAnchorPosX(*hudScore, kHudScoreShownX, kSlideSeconds);
}

void CanvasGameManager::Personajes() {
  for (int32_t i = 0; i < 4; ++i) {
    Button* boton = botonesPersonajes[static_cast<size_t>(i)];
    if (boton) {
      boton->gameObject().SetActive(true);
      // Passing false keeps the button's local placement, so it is laid out relative to the bar
      // instead of holding its old world position.
      if (hudPersonajes) boton->transform().SetParent(&hudPersonajes->transform(), false);
    }
    const PersonajeLook* look = LookOfEntry(i);
    // Ends the whole fill, not just this button: with a queue of three entries the fourth button
    // is already active but keeps its previous picture.
    if (!look) return;
    const Sprite* const* reposo = authored::At(look->sprites, 0, "personajes.sprites");
    if (!reposo) return;
    if (Image* imagen = imagenPersonajes[static_cast<size_t>(i)]) imagen->sprite = *reposo;
  }
}

// --- Band ----------------------------------------------------------------------------------

void CanvasGameManager::UpdateLine() {
  // spawn counts down from 4, so the first shot uses index 3 and the last index 0. At spawn 0 the
  // index is -1, which logs an authoring error and leaves the band as it was.
  Transform* const* ancla = authored::At(posicionElastico, spawn - 1, "posicionElastico");
  if (!ancla || !*ancla) return;
  const Vector3 punta = (*ancla)->position();
  // A sizeLine of 2 gives a factor of 0.5 and a width of 0.35.
  const float ancho = Mathf::Lerp(kBandWidthRest, kBandWidthFullPull, sizeLine * kBandPullScale);
  for (LineRenderer* mitad : {line, line2}) {
    if (!mitad) continue;
    mitad->SetPosition(0, punta);
    // Each half ends at its own object's position, which is what separates the two fork ends while
    // both share the first point.
    mitad->SetPosition(1, mitad->transform().position());
    // Changes the width at point 0, the projectile's end; the width at the fork is left alone.
    mitad->startWidth = ancho;
  }
}

// Does not redraw anything itself: the points are refreshed at the next LateUpdate, and after
// switching off they keep their last values.
void CanvasGameManager::ActivarLineRender(bool activar) {
  if (line) line->SetEnabled(activar);
  if (line2) line2->SetEnabled(activar);
  isPickable2 = activar;
}

// --- Sounds and looks ----------------------------------------------------------------------

void CanvasGameManager::AudioEfectos(int32_t numero, float volumen) {
  if (!audiosUIyEfectos) return;
  const AudioClip* const* clip =
      authored::At(audiosUIyEfectos->audiosEfectos, numero, "audiosEfectos");
  if (clip && audioSource) audioSource->PlayOneShot(*clip, volumen);
}

void CanvasGameManager::AudiosUI(int32_t numero) {
  if (!audiosUIyEfectos) return;
  const AudioClip* const* clip = authored::At(audiosUIyEfectos->audios, numero, "audios");
  if (clip && audioSource) audioSource->PlayOneShot(*clip);
}

void CanvasGameManager::CambioSprite(SpriteRenderer* spriteRenderer, int32_t personaje,
                                     int32_t tipoDeSprite) {
  const PersonajeLook* look = LookOfEntry(personaje);
  if (!look) return;
  const Sprite* const* sprite = authored::At(look->sprites, tipoDeSprite, "personajes.sprites");
  if (sprite && spriteRenderer) spriteRenderer->sprite = *sprite;
}

// The label does not follow score by itself, so code that changes score has to call this
// afterwards.
void CanvasGameManager::ActualizacionPuntos() {
  if (textPuntuacion) textPuntuacion->text = std::to_string(score);
}

// --- Spawn forwarders ----------------------------------------------------------------------
// The effect pools do the work; a scene without a pool (tests, tools) simply spawns nothing.

void CanvasGameManager::SpawnParticulas(Vector3 posicion, Quaternion rotacion, int32_t tipo) {
  if (objectPooling) objectPooling->SpawnParticulas(posicion, rotacion, tipo);
}

void CanvasGameManager::SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce) {
  if (objectPooling) objectPooling->SpawnHabilidad2(posicion, rotacion, addForce);
}

void CanvasGameManager::SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int32_t y) {
  if (objectPooling) objectPooling->SpawnHabilidad3(posicion, rotacion, y);
}

void CanvasGameManager::SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy) {
  if (objectPooling) objectPooling->SpawnHabilidad4(posicion, rotacion, xy);
}

void CanvasGameManager::SpawnTrayectoria(Vector3 posicion, bool activar) {
  if (objectPooling) objectPooling->SpwanTrayectoria(posicion, activar);
}

// --- State dump ----------------------------------------------------------------------------

void CanvasGameManager::DescribeFields(FieldWriter& out) const {
  out.Ref("pause", pause);
  out.Ref("estrellas", estrellas);
  out.Ref("perdiste", perdiste);
  out.Ref("shop", shop);
  out.Ref("elasticoEstatico", elasticoEstatico);
  out.Ref("honda", honda);
  out.Ref("hud", hud);
  out.Ref("hudScore", hudScore);
  out.Ref("hudScore2", hudScore2);
  out.Ref("hudPersonajes", hudPersonajes);
  out.Int("spawn", spawn);
  out.Int("score", score);
  out.Bool("isPickable2", isPickable2);
  out.Ref("coinsTextShop", coinsTextShop);
  out.Ref("coinsTextWinner", coinsTextWinner);
  out.Ref("textPuntuacion", textPuntuacion);
  out.Ref("textPuntuacion2", textPuntuacion2);
  out.Ref("enemigos", enemigos);
  out.Refs("pelotas", pelotas);
  out.Refs("posicionElastico", posicionElastico);
  out.Ref("line", line);
  out.Ref("line2", line2);
  out.Float("sizeLine", sizeLine);
  out.Refs("imagenPersonajes", imagenPersonajes);
  out.Ref("musicFondo", musicFondo);
  out.Ref("audioSource", audioSource);
  out.Ref("shotTrace", shotTrace);
  out.Ref("powerUpEffects", powerUpEffects);
  out.Ref("fondo", fondo);
  out.Ref("suelo", suelo);
  out.Refs("spriteShape", spriteShape);
  out.Int("nivell", nivell);
  out.Refs("botonesHabilidades", botonesHabilidades);
  out.Refs("botonesHabilidadesShop", botonesHabilidadesShop);
  out.Refs("botonesPersonajes", botonesPersonajes);
  out.Bool("activarHabil1", activarHabil1);
  out.Bool("activarHabil3", activarHabil3);
  out.Refs("blockHabilShop", blockHabilShop);
  out.Refs("blockHabil", blockHabil);
  out.Ref("botonShop", botonShop);
  out.Refs("cantidadHabilidades", cantidadHabilidades);
  out.Ref("expImage", expImage);
  out.Ref("nivelText", nivelText);
  out.Ref("nivelMax", nivelMax);
  out.Ref("Xp", Xp);
  out.Float("maxPotencia", maxPotencia);
  out.Refs("botonActivables", botonActivables);
  out.Refs("start", start);
  out.Refs("animacionesCoins", animacionesCoins);
}
