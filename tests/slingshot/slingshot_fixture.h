// Fixture of the slingshot tests: the real gameplay scene opened on content made in code (one
// empty level, character looks told apart by sprite name, the five effect pools over the real
// effect templates, silent clips), with pointer helpers that aim through the real camera and
// input injection.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "scenes/effect_templates.h"
#include "scenes/scene_registry.h"
#include "services/ads.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"
#include "tests/engine_fixture.h"

namespace slingshot_test {

// Where the fixture level puts things.
constexpr Vector3 kHonda{-17, -3, 0};
constexpr Vector2 kAnchor{-17, -2.75f};  // the resting band sits 0.25 above the slingshot
constexpr float kHomeX = 15;             // camaraInicial.x 10 + 5
constexpr float kSizeCamera = 12;
constexpr int kClips = 30;

// Effect pool sizes, keys 0 to 4, read from the game's own container.json: the tests see the
// pools the game plays with.
inline std::array<int, 5> GamePoolSizes() {
  std::ifstream in(std::string(RESORTERA_SOURCE_DIR) + "/assets/data/container.json");
  const nlohmann::json container = nlohmann::json::parse(in);
  std::array<int, 5> sizes{};
  for (const nlohmann::json& pool : container.at("ObjectDictonary"))
    sizes.at(pool.at("tag").get<size_t>()) = pool.at("size").get<int>();
  return sizes;
}

class SlingshotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAuthoringErrorCount();
    Ads::ResetProgressState();
    Screen::SetSize(1280, 720);
    Audio::Init(AudioOutput::kSilent);
    Physics2D::gravity = {0, -9.81f};
    Time::timeScale = 1;

    auto content = std::make_unique<GameContent>();
    content_ = content.get();
    AudiosSo& config = content->config;
    config.fondos = {&plain_};
    config.suelos = {&plain_};
    for (size_t k = 0; k < 10; ++k) {
      auto look = std::make_unique<Personajes>();
      for (size_t s = 0; s < 5; ++s) {
        sprites_[k][s].name = "look" + std::to_string(k) + "_" + std::to_string(s);
        look->sprites.push_back(&sprites_[k][s]);
      }
      config.personajes.push_back(look.get());
      content->personajesStore.push_back(std::move(look));
    }
    // Kind 4: eight objects on a circle of radius 2, each turned to face outwards.
    Personajes& giro = *content->personajesStore[4];
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.785398f;
      giro.posiciones.push_back({2 * std::cos(a), 2 * std::sin(a), 0});
      giro.rotaciones.push_back(45.0f * static_cast<float>(i));
    }
    config.costosHabilidades.resize(5);
    for (int i = 0; i < kClips; ++i)
      clips_[static_cast<size_t>(i)] = {"clip" + std::to_string(i), 5};
    config.audiosEfectos.assign(kClips, nullptr);
    config.audios.assign(kClips, nullptr);

    blast_.fondos = {&blastFrames_[0], &blastFrames_[1]};
    blast_.spriteDefault = &plain_;
    blast_.velociadExplosion = 0.05f;
    fragment_.fondos = {&blastFrames_[0]};
    fragment_.spriteDefault = &plain_;
    fragment_.velociadExplosion = 0.05f;
    const Template* perKey[5] = {&tParticulas_, &tHabilidad2_, &tHabilidad3_, &tHabilidad4_,
                                 &tTrayectoria_};
    const std::array<int, 5> sizes = GamePoolSizes();
    for (int key = 0; key < 5; ++key)
      content->container.ObjectDictonary.push_back(
          {key, perKey[key], sizes[static_cast<size_t>(key)]});

    auto level = std::make_unique<NivelesSo>();
    level->numeroDeSuelo = 1;
    level->posicionHonda = kHonda;
    level->camaraInicial = {kHomeX - 5, 0, 0};
    level->sizeCamera = kSizeCamera;
    for (int k : {1, 2, 3, 5}) level->tipoDePersonajes.push_back({k});
    level_ = level.get();
    content->container.niveles.push_back(level.get());
    content->nivelesStore.push_back(std::move(level));
    content->secuencias["explosion_habilidad5"] = std::make_unique<FondosSo>(blast_);
    Content::Install(std::move(content));
    SceneManager::Clear();
    RegisterGameScenes();
  }

  void TearDown() override {
    EngineTest::TearDown();
    Audio::Shutdown();
    Content::Install(nullptr);
    Sprites::Clear();  // the scene's pictures
    SceneManager::Clear();
    TemplateRegistry::Clear();
    Physics2D::gravity = {0, -9.81f};
    LevelManager::nivel = 1;
  }

  // Opens the gameplay scene and plays its opening (camera control and the bar come at 2 s).
  CanvasGameManager& Open() {
    LevelManager::nivel = 1;
    SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
    StepSeconds(2.6f);
    gm_ = CanvasGameManager::gm;
    EXPECT_NE(gm_, nullptr);
    return *gm_;
  }

  // Loads queue entry tipo (1..4) into the slingshot with a click on its character button,
  // then lets the camera glide to the slingshot and the band sound zone report.
  Ball& Load(int tipo) {
    ClickOn(gm_->botonesPersonajes[static_cast<size_t>(tipo - 1)]);
    StepSeconds(3);
    return Current();
  }
  Ball& Current() const { return *gm_->CurrentProjectile()->GetComponent<Ball>(); }
  static Rigidbody2D& Body(Ball& b) { return *b.gameObject().GetComponent<Rigidbody2D>(); }
  static CircleCollider2D& Circle(Ball& b) {
    return *b.gameObject().GetComponent<CircleCollider2D>();
  }
  static std::string SpriteName(Ball& b) {
    const Sprite* s = b.spriteRenderer->sprite;
    return s ? s->name : "";
  }
  std::string Look(int kind, int index) const {
    return sprites_[static_cast<size_t>(kind)][static_cast<size_t>(index)].name;
  }

  // Screen pixel of a world point through the main camera as it stands now.
  static Vector2 Px(Vector2 world) {
    return Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
  }
  // Presses on the anchor, then holds the pointer at anchor + offset for `events` drag events.
  void Aim(Vector2 offset, int events = 3) {
    Input::Press(Px(kAnchor));
    Step(1);
    for (int i = 0; i < events; ++i) {
      Input::MoveTo(Px(kAnchor + offset));
      Step(1);
    }
    pointer_ = kAnchor + offset;
  }
  void Release() {
    Input::Release(Px(pointer_));
    Step(1);
  }
  void Shoot(Vector2 offset) {
    Aim(offset);
    Release();
  }

  // Only effect sound `index` has a clip, so a voice starting tells that it was played.
  void OnlyEffectClip(int index) {
    content_->config.audiosEfectos.assign(kClips, nullptr);
    content_->config.audiosEfectos[static_cast<size_t>(index)] =
        &clips_[static_cast<size_t>(index)];
  }

  std::vector<GameObject*> Pool(int key) const {
    std::vector<GameObject*> out;
    const ObjectQueue& q = gm_->objectPooling->poolP.at(key);
    for (size_t i = 0; i < q.Count(); ++i) out.push_back(q.Peek(i));
    return out;
  }
  std::vector<GameObject*> ActiveIn(int key) const {
    std::vector<GameObject*> out;
    for (GameObject* g : Pool(key))
      if (g->activeSelf()) out.push_back(g);
    return out;
  }
  // Takes the ground and the world-bound zones away, so a launched character meets nothing.
  static void ClearTheWorld() {
    for (const char* name : {"Suelo", "Limite izquierdo", "Limite derecho", "Limite inferior"})
      if (GameObject* g = GameObject::Find(name)) g->SetActive(false);
  }

  GameContent* content_ = nullptr;
  NivelesSo* level_ = nullptr;
  CanvasGameManager* gm_ = nullptr;
  Vector2 pointer_;
  Sprite plain_{"plain"};
  std::array<std::array<Sprite, 5>, 10> sprites_;
  std::array<AudioClip, kClips> clips_;
  Sprite blastFrames_[2] = {{"blast0"}, {"blast1"}};
  FondosSo blast_, fragment_;
  Template tParticulas_{"Particulas", [] { return BuildParticulas(); }};
  Template tHabilidad2_{"Habilidad2", [this] { return BuildFragmento(&fragment_); }};
  Template tHabilidad3_{"Habilidad3", [] { return BuildHabilidad3(); }};
  Template tHabilidad4_{"Habilidad4", [] { return BuildHabilidad4(); }};
  Template tTrayectoria_{"Trayectoria", [] { return BuildTrayectoria(); }};
};

}  // namespace slingshot_test
