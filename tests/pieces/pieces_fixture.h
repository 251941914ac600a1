// Shared fixture for the piece tests: a minimal gameplay manager (configuration asset with a
// few block and enemy kinds, a one-level container, an enemies container, a silent effects
// source) and builders that bring pieces in through the real templates, on real Box2D.
#pragma once

#include <array>
#include <vector>

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/fondos_so.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "content/piece_looks.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "pieces/bloques.h"
#include "pieces/enemy.h"
#include "pieces/tanque_explosivo.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "scenes/piece_templates.h"
#include "tests/engine_fixture.h"

// Block kinds of the fixture configuration.
enum BlockKind : int32_t {
  kWood = 0,      // box, break speed 6, sounds 3 / 4
  kBrittle = 1,   // box, break speed 0
  kWeak = 2,      // box, break speed 1
  kArmoured = 3,  // box, break speed 6, resists blasts
  kTriangle = 4,  // polygon, break speed 9
  kBall = 5,      // circle, break speed 4
};
inline constexpr int32_t kImpactSound = 3;
inline constexpr int32_t kBreakSound = 4;

class PiecesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Audio::Init(AudioOutput::kSilent);
    ResetAuthoringErrorCount();
    savedLevel_ = LevelManager::nivel;
    LevelManager::nivel = 1;

    for (size_t i = 0; i < clips_.size(); ++i) clips_[i].length = 0.5f;
    config_.audiosEfectos.assign(clips_.size(), nullptr);
    config_.fondos = {nullptr};
    config_.suelos = {nullptr};
    look_.sprites = {&spriteA_};
    config_.personajes = {&look_};
    // The manager's start reads the five shop prices.
    config_.costosHabilidades.assign(5, CostosHabilidades{10});
    AddBloque(kWood, 6, false, {true, false, false});
    AddBloque(kBrittle, 0, false, {true, false, false});
    AddBloque(kWeak, 1, false, {true, false, false});
    AddBloque(kArmoured, 6, true, {true, false, false});
    AddBloque(kTriangle, 9, false, {false, true, false});
    AddBloque(kBall, 4, false, {false, false, true});
    for (auto* b : blockKinds_) config_.contenedorTipoBloques.push_back(b);
    circleEnemy_ = {&enemySprite_, 0, true, false, {1, 1}};
    boxEnemy_ = {&enemySprite_, 30, false, true, {0.8f, 0.8f}};
    config_.contenedorTipoEnemigos = {&circleEnemy_, &boxEnemy_};

    level_.numeroDeSuelo = 1;
    level_.posicionesEnemigos.resize(2);
    level_.tipoDePersonajes.resize(4);
    container_.niveles = {&level_};

    debris_.fondos = {&debrisA_, &debrisB_};
    explosion_.fondos = {&frameA_, &frameB_};
    explosion_.spriteDefault = &tankDefault_;
    explosion_.velociadExplosion = 0.05f;

    GameObject* enemigos = GameObject::Create("Enemigos");
    enemies_ = &enemigos->transform();
    GameObject* sonido = GameObject::Create("Efectos");
    audio_ = sonido->AddComponent<AudioSource>();
    GameObject* puntuacion = GameObject::Create("Puntuacion2");
    winText_ = puntuacion->AddComponent<Text>();

    // Wired before it wakes, as a scene build would.
    GameObject* manager = GameObject::Create("CanvasGameManager");
    manager->SetActive(false);
    gm_ = manager->AddComponent<CanvasGameManager>();
    gm_->audiosUIyEfectos = &config_;
    gm_->nivelesSinPool = &container_;
    gm_->enemigos = enemies_;
    gm_->audioSource = audio_;
    gm_->textPuntuacion2 = winText_;
    manager->SetActive(true);
    Step(1);
  }

  void TearDown() override {
    EXPECT_EQ(AuthoringErrorCount(), expectedAuthoringErrors_);
    EngineTest::TearDown();
    Sprites::Clear();  // the templates' pictures
    LevelManager::nivel = savedLevel_;
  }

  // Makes clip i audible; every other effect index stays silent, so the number of playing
  // voices tells which sounds a reaction played.
  void Audible(int32_t i) { config_.audiosEfectos[static_cast<size_t>(i)] = &clips_[i]; }
  static int Voices() { return Audio::PlayingVoiceCount(); }

  // A block of kind `kind` brought in at `at` (it starts there, so the fly-in is still) and
  // settled: 2.1 s later its kinematic flag is the authored one.
  Bloques* PlaceBlock(Vector3 at, int32_t kind, bool kinematic = true, bool settle = true) {
    GameObject* go = BuildBloque(&debris_);
    go->transform().SetPosition(at);
    auto* b = go->GetComponent<Bloques>();
    b->AnimacionEntrada(at, 0, {1, 1, 1}, kinematic, kind, false);
    if (settle) StepSeconds(2.1f);
    return b;
  }
  // An enemy placed under the enemies container and brought in at `at`, settled (1.6 s).
  Enemy* PlaceEnemy(Vector3 at, int32_t kind = 0, bool kinematic = true, bool settle = true) {
    GameObject* go = BuildEnemigo();
    go->transform().SetPosition(at);
    go->transform().SetParent(enemies_, true);
    auto* e = go->GetComponent<Enemy>();
    e->AnimacionEntrada(at, kinematic, kind);
    if (settle) StepSeconds(1.6f);
    return e;
  }
  // A tank reset, activated and brought in at `at` the way the pool does it; armed when
  // settled (1.6 s).
  TanqueExplosivo* PlaceTank(Vector3 at, bool kinematic = true, bool settle = true) {
    GameObject* go = BuildTanque(&explosion_);
    go->transform().SetPosition(at);
    auto* t = go->GetComponent<TanqueExplosivo>();
    t->DesactivarGameObject();
    go->SetActive(true);
    t->AnimacionEntrada(at, 0, kinematic);
    if (settle) StepSeconds(1.6f);
    return t;
  }
  // A weightless ball moving at `velocity` (world units per second).
  static GameObject* Bullet(Vector2 at, Vector2 velocity, float radius = 0.2f) {
    GameObject* go = GameObject::Create("Bala");
    go->transform().SetPosition(Vector3(at));
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    go->AddComponent<CircleCollider2D>()->radius = radius;
    rb->SetVelocity(velocity);
    return go;
  }
  // A trigger zone tagged as a tank blast, appearing at `at`.
  static GameObject* BlastZone(Vector2 at, float radius = 1.0f) {
    GameObject* go = GameObject::Create("Zona");
    go->SetTag("ExplosionTanque");
    go->transform().SetPosition(Vector3(at));
    auto* c = go->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    c->radius = radius;
    return go;
  }
  static bool Broken(const Bloques& b) { return !b.spriteRenderer->enabled(); }
  bool Dead(const Enemy& e) const { return !e.spriteRenderer->enabled(); }
  static bool Exploding(const TanqueExplosivo& t) {
    return t.collider2d->gameObject().activeSelf();
  }
  // The win sequence writes the score into the result label at once.
  bool Won() const { return !winText_->text.empty(); }

  CanvasGameManager* gm_ = nullptr;
  Transform* enemies_ = nullptr;
  AudioSource* audio_ = nullptr;
  Text* winText_ = nullptr;
  AudiosSo config_;
  ContenedorTipoBloques container_;
  NivelesSo level_;
  Personajes look_;
  std::array<SpritesSo, 6> kinds_{};
  std::vector<const SpritesSo*> blockKinds_;
  SpriteEnemigos circleEnemy_, boxEnemy_;
  FondosSo debris_, explosion_;
  Sprite spriteA_, enemySprite_, debrisA_, debrisB_, frameA_, frameB_, tankDefault_;
  std::array<Sprite, 6> base_{}, damage_{};
  std::array<AudioClip, 27> clips_{};
  int expectedAuthoringErrors_ = 0;

 private:
  struct Forma {
    bool box, poly, circle;
  };
  void AddBloque(int32_t kind, int32_t velociad, bool resiste, Forma forma) {
    SpritesSo& s = kinds_[static_cast<size_t>(kind)];
    s.spriteBase = &base_[static_cast<size_t>(kind)];
    s.spriteDamage = &damage_[static_cast<size_t>(kind)];
    s.audioImpacto = kImpactSound;
    s.audioexplosion = kBreakSound;
    s.velociad = velociad;
    s.desactivarExplosiones = resiste;
    s.boxColider = forma.box;
    s.polyColider = forma.poly;
    s.circleColider = forma.circle;
    s.boxColiderSize = {1, 1};
    s.spriteParticula = kind % 2;
    blockKinds_.push_back(&s);
  }
  int32_t savedLevel_ = 1;
};
