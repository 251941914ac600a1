// Gameplay scene as code: what an editor would hold as the authored scene: the world (camera,
// backdrop, zones, slingshot, characters, sound), the pools, and the canvas with the widgets of
// scenes/gameplay_hud.cpp.
#include "scenes/gameplay_scene.h"

#include <string>

#include "content/game_content.h"
#include "content/sequence_names.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "menu/relacion_aspecto.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_copy.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play_shared/hud_layout.h"
#include "scenes/back_key.h"
#include "scenes/gameplay_hud.h"
#include "scenes/level_label.h"
#include "scenes/level_pools.h"
#include "scenes/localized_label.h"
#include "scenes/power_up_effects.h"
#include "scenes/scene_widgets.h"
#include "scenes/shot_aids.h"
#include "scenes/upright_layout.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"

using namespace scene_widgets;

namespace {
GameObject* Child(const std::string& name, Transform* parent, Vector3 local = {}) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform().SetParent(parent, false);
  go->transform().SetLocalPosition(local);
  return go;
}

SpriteRenderer* AddSprite(GameObject* go, const char* sprite, int order) {
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprites::Get(sprite);
  sr->sortingOrder = order;
  return sr;
}

// --- World ---------------------------------------------------------------------------------

// The main camera with the gameplay camera control.
void BuildCamera(const GameContent* content) {
  GameObject* cam = Child("Main Camera", nullptr, {5, -0.7f, -10});
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = Camara::kInitialSize;
  camera->backgroundColor = {0.55f, 0.80f, 0.95f, 1};
  // The levels frame slingshot and structure at 16:10 and wider; a narrower or portrait window
  // shows play at 16:10 between bars rather than cutting the scene.
  camera->minimumAspect = 1.6f;
  auto* cameraRig = cam->AddComponent<Camara>();
  cameraRig->niveles = content ? &content->container : nullptr;
}

// A copy of the picture one tile to either side of it, following it when it is swapped: the
// widest screens zoomed out see past a single tile.
void TileBeside(GameObject& picture, const SpriteRenderer& renderer, float tileWidth) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject* copy = Child(picture.name() + (side < 0 ? " izquierda" : " derecha"),
                             &picture.transform(), {side * tileWidth, 0, 0});
    auto* sr = copy->AddComponent<SpriteRenderer>();
    sr->sprite = renderer.sprite;
    sr->sortingOrder = renderer.sortingOrder;
    copy->AddComponent<SpriteCopy>()->source = &renderer;
  }
}

// Backdrop and ground: 104 x 52 units of sky behind, the ground's top (its collider's and its
// picture's) at y = -5, each with a tile to either side.
void BuildBackdrop(CanvasGameManager& gm) {
  GameObject* backdropObject = Child("Fondo", nullptr, {4, 3, 5});
  backdropObject->transform().SetLocalScale({1.3f, 1.3f, 1});
  gm.fondo = AddSprite(backdropObject, "backgrounds/world1", -100);
  TileBeside(*backdropObject, *gm.fondo, gm.fondo->sprite ? gm.fondo->sprite->worldSize().x : 80);
  GameObject* groundObject = Child("Suelo", nullptr, {4, -10, 0});
  groundObject->transform().SetLocalScale({1.3f, 1, 1});
  gm.suelo = AddSprite(groundObject, "grounds/world1", -10);
  TileBeside(*groundObject, *gm.suelo, gm.suelo->sprite ? gm.suelo->sprite->worldSize().x : 100);
  groundObject->AddComponent<BoxCollider2D>()->size = {100, 10};
}

// Trigger zones at the world bounds: a character that reaches one is frozen (flight logic).
void BuildZones() {
  struct Zone {
    const char* name;
    Vector3 at;
    Vector2 size;
  };
  for (const Zone& z : {Zone{"Limite izquierdo", {-75, 0, 0}, {10, 200}},
                        Zone{"Limite derecho", {90, 0, 0}, {10, 200}},
                        Zone{"Limite inferior", {0, -40, 0}, {300, 10}}}) {
    GameObject* zone = Child(z.name, nullptr, z.at);
    zone->SetTag("Limites");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = z.size;
    box->isTrigger = true;
  }
}

// The slingshot: fork, the resting band at the rest point, the two band halves at the prongs
// (one behind, one in front of the character) and the band-sound zone.
void BuildSlingshot(CanvasGameManager& gm) {
  GameObject* slingshotObject = Child("Honda", nullptr, {-22, -3, 0});
  gm.honda = slingshotObject;
  GameObject* fork = Child("Horquilla", &slingshotObject->transform(), {0, -1.6f, 0});
  fork->transform().SetLocalScale({1.5f, 1.5f, 1});
  AddSprite(fork, "slingshot/fork", 5);
  GameObject* rest = Child("Elastico estatico", &slingshotObject->transform(), {0, 0.25f, 0});
  rest->transform().SetLocalScale({1.7f, 1.4f, 1});
  AddSprite(rest, "slingshot/band", 6);
  gm.elasticoEstatico = rest;
  const Color band{0.36f, 0.20f, 0.11f, 1};
  auto makeHalf = [&](const char* name, Vector3 at, int order) {
    GameObject* half = Child(name, &slingshotObject->transform(), at);
    auto* line = half->AddComponent<LineRenderer>();
    line->startWidth = 0.45f;
    line->endWidth = 0.3f;
    line->startColor = band;
    line->endColor = band;
    line->sortingOrder = order;
    line->SetEnabled(false);
    return line;
  };
  gm.line = makeHalf("Elastico delante", {0.62f, 0.45f, 0}, 12);
  gm.line2 = makeHalf("Elastico detras", {-0.62f, 0.45f, 0}, 4);
  GameObject* sound = Child("Zona elastico", &slingshotObject->transform(), {0, 0.25f, 0});
  sound->SetTag("SonidoElastic");
  auto* soundZone = sound->AddComponent<CircleCollider2D>();
  soundZone->radius = 1.2f;
  soundZone->isTrigger = true;
}

// Character i, waiting inactive in the slingshot, with its pouch, band point and particles.
void BuildCharacter(CanvasGameManager& gm, const GameContent* content, size_t i) {
  GameObject* p = Child("Pelota " + std::to_string(i), nullptr, {-22, -3, 0});
  p->transform().SetLocalScale({0.55f, 0.55f, 1});
  AddSprite(p, "characters/kind0_rest", 10);
  auto* rb = p->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(2);
  auto* circle = p->AddComponent<CircleCollider2D>();
  circle->radius = 2.5f;
  circle->isTrigger = true;
  circle->SetEnabled(false);
  auto* trail = p->AddComponent<TrailRenderer>();
  trail->sortingOrder = 9;
  trail->SetEnabled(false);
  auto* ball = p->AddComponent<Ball>();
  ball->explosiones =
      content ? content->Secuencia(std::string(sequence_names::kExplosionHabilidad5)) : nullptr;
  GameObject* cuero = Child("Cuero", &p->transform(), {-0.7f, 0, 0});
  cuero->transform().SetLocalScale({1.8f, 2.2f, 1});
  AddSprite(cuero, "slingshot/pouch", 11);
  cuero->SetActive(false);
  ball->cuero = cuero;
  GameObject* attach = Child("Punto elastico", &p->transform(), {-0.9f, 0, 0});
  gm.posicionElastico[i] = &attach->transform();
  auto particles = [&](const char* name, int burst) {
    GameObject* go = Child(name, &p->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMaxCurve(0.4f, 0.9f);
    ps->main.startSpeed = MinMaxCurve(1, 3);
    ps->emission.burstCount = burst;
    ps->sortingOrder = 8;
    go->SetActive(false);
    return ps;
  };
  // The flight trail and the big-character sparkle have authored looks of their own; the
  // feathers take the character's look when it is loaded (TipoDeParticula).
  ball->particulasRastreo = particles("Rastreo", 0);
  ball->particulasRastreo->emission.rateOverTime = 20;
  ball->particulasRastreo->main.loop = true;
  ball->particulasRastreo->main.startSize = MinMaxCurve(0.15f, 0.35f);
  ball->particulasRastreo->main.startColor = MinMaxGradient(Color{1, 1, 1, 0.55f});
  ball->particulasRastreo->textureSheetAnimation.SetSprite(0, Sprites::Get("particles/puff0"));
  ball->particulaHabilidad2 = particles("Particulas grande", 12);
  ball->particulaHabilidad2->main.startSize = MinMaxCurve(0.3f, 0.6f);
  ball->particulaHabilidad2->main.startColor =
      MinMaxGradient(Color{1, 0.95f, 0.6f, 1}, Color{1, 1, 1, 1});
  ball->particulaHabilidad2->textureSheetAnimation.SetSprite(0, Sprites::Get("particles/puff1"));
  ball->particulasPlumas = particles("Plumas", 8);
  p->SetActive(false);
  gm.pelotas[i] = p;
}

// The background music and the source of one-shot effects.
void BuildSound(CanvasGameManager& gm) {
  GameObject* musicObject = Child("Musica", nullptr);
  auto* music = musicObject->AddComponent<AudioSource>();
  music->clip = AudioClips::Get("music/play");
  music->loop = true;
  music->playOnAwake = true;
  music->group = MixerGroup::kMusic;
  music->fadeIn = Audio::kSceneFadeInSeconds;
  music->SetVolume(CanvasGameManager::kMusicVolume);
  gm.musicFondo = music;
  GameObject* effectsObject = Child("Efectos", nullptr);
  gm.audioSource = effectsObject->AddComponent<AudioSource>();
}

void BuildWorld(CanvasGameManager& gm, const GameContent* content) {
  BuildCamera(content);
  BuildBackdrop(gm);
  BuildZones();
  BuildSlingshot(gm);
  // Four characters, used from index 3 down to 0.
  for (size_t i = 0; i < 4; ++i) BuildCharacter(gm, content, i);
  GameObject* enemigos = Child("Enemigos", nullptr);
  gm.enemigos = &enemigos->transform();

  BuildSound(gm);
}
}  // namespace

void BuildGameplayScene() {
  // Whoever loads the scene opens its level first; this reads it for one that did not.
  if (const GameContent* c = Content::Get(); c && !LevelInPlace(c->container, LevelManager::nivel))
    Content::OpenPlayableLevel(LevelManager::nivel);
  const GameContent* content = Content::Get();
  GameObject* managerObject = GameObject::Create("CanvasGameManager");
  auto* gm = managerObject->AddComponent<CanvasGameManager>();
  CanvasGameManager::gm = gm;  // the button actions reach it through gm
  gm->nivell = 1;
  if (content) {
    gm->audiosUIyEfectos = &content->config;
    gm->nivelesSinPool = &content->container;
  }
  BuildWorld(*gm, content);
  BuildLevelPools(*gm, content);
  BuildShotTrace(*gm);
  BuildPowerUpEffects(*gm, content);

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;
  // The whole reference stays on screen at every shape; RelacionAspecto still picks the match
  // weight when the scene starts, which an expanding scaler does not use.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::kExpand;
  // An upright window is laid out 1080 wide over all of it, the world a band across its middle.
  ScaleUpright(*scaler);
  canvasObject->AddComponent<RelacionAspecto>()->activarMenu = false;
  Transform& canvas = canvasObject->transform();
  BotonesAtras backKeys;
  BuildGameplayHud(*gm, canvas, content, backKeys);
  // In a level the back keys close the shop or the pause, or open the pause, whichever a
  // click would reach.
  canvasObject->AddComponent<BackKey>()->buttons = {backKeys.cerrarTienda, backKeys.seguir,
                                                    backKeys.pausa};
  BuildFirstShotHint();
}
