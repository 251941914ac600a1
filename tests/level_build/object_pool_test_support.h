// Fixture of the ObjectPool tests: a small scene made in code (an inactive manager holding the
// configuration, the enemies container, the pieces' parent and the pool) over the real piece
// and effect templates, with levels built from piece counts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/fondos_so.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "scenes/effect_templates.h"
#include "scenes/piece_templates.h"
#include "tests/engine_fixture.h"

namespace pool_test {

// Sizes of the effect pools, keys 0 to 4 (-1: the key is left out).
struct PoolSizes {
  int particulas = 10, habilidad2 = 2, habilidad3 = 3, habilidad4 = 8, trayectoria = 25;
};

class PoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAuthoringErrorCount();
    LevelManager::nivel = 1;
    // Puff looks are told apart by their particle start size: look i starts at size i.
    looks_.resize(10);
    for (size_t i = 0; i < looks_.size(); ++i) {
      looks_[i].sizeParticulaInicial = static_cast<float>(i);
      looks_[i].sizeParticulaFinal = static_cast<float>(i) + 0.5f;
      config_.personajes.push_back(&looks_[i]);
    }
    bloque_.boxColider = true;
    bloque_.boxColiderSize = {1, 1};
    bloque_.velociad = 6;
    config_.contenedorTipoBloques = {&bloque_};
    enemigo_.circleColider = true;
    config_.contenedorTipoEnemigos = {&enemigo_};
    decor_.boxColider = true;
    decor_.boxColiderSize = {2, 1};
    decor_.sprite = &decorSprite_;
    container_.contenedorTipoObjectos = {&decor_};
    container_.prefapsObjectos = {&tBloque_, &tEnemigo_, &tTanque_, &tObjecto_};
    fragmento_.spriteDefault = &restingSprite_;
    fragmento_.fondos = {&frames_[0], &frames_[1], &frames_[2]};
    fragmento_.velociadExplosion = 0.06f;
    tanque_.spriteDefault = &restingSprite_;
    tanque_.fondos = {&frames_[0]};
    config_.audiosEfectos.assign(30, nullptr);  // silent: no audio source is wired
  }

  void TearDown() override {
    CanvasGameManager::gm = nullptr;
    EngineTest::TearDown();
  }

  // Appends a level with the given piece counts (level number = its position, from 1). Every
  // piece is kinematic and placed on its own spot, so nothing falls or touches.
  NivelesSo& AddLevel(int blocks, int enemies = 0, int tanks = 0, int decor = 0) {
    auto level = std::make_unique<NivelesSo>();
    for (int i = 0; i < blocks; ++i)
      level->posicioneses.push_back(
          {{5.0f + 2.0f * static_cast<float>(i), 0, 0}, 0, {1, 1, 1}, true, 0, false});
    for (int i = 0; i < enemies; ++i)
      level->posicionesEnemigos.push_back({{5.0f + 2.0f * static_cast<float>(i), 4, 0}, 0, true});
    for (int i = 0; i < tanks; ++i)
      level->posicionesTanques.push_back({{5.0f + 2.0f * static_cast<float>(i), 8, 0}, 0, true});
    for (int i = 0; i < decor; ++i)
      level->posicionesObjectos.push_back(
          {{5.0f + 3.0f * static_cast<float>(i), 12, 0}, 15, {1, 1, 1}, 0});
    levels_.push_back(std::move(level));
    container_.niveles.push_back(levels_.back().get());
    return *levels_.back();
  }

  // Makes the scene; the pool fills its effect pools at the end of the build.
  void BuildScene(PoolSizes sizes = {}) {
    const int perKey[5] = {sizes.particulas, sizes.habilidad2, sizes.habilidad3, sizes.habilidad4,
                           sizes.trayectoria};
    const Template* perTemplate[5] = {&tParticulas_, &tHabilidad2_, &tHabilidad3_, &tHabilidad4_,
                                      &tTrayectoria_};
    for (int key = 0; key < 5; ++key)
      if (perKey[key] >= 0)
        container_.ObjectDictonary.push_back({key, perTemplate[key], perKey[key]});

    World::Get().BeginBuild();
    // The manager only serves the configuration: it stays inactive, so none of its own
    // lifecycle runs.
    GameObject* gmObject = GameObject::Create("CanvasGameManager");
    gm_ = gmObject->AddComponent<CanvasGameManager>();
    gmObject->SetActive(false);
    gm_->audiosUIyEfectos = &config_;
    enemigos_ = &GameObject::Create("Enemigos")->transform();
    gm_->enemigos = enemigos_;
    piezas_ = &GameObject::Create("Piezas")->transform();
    GameObject* poolObject = GameObject::Create("ObjectPool");
    pool_ = poolObject->AddComponent<ObjectPool>();
    pool_->niveles = &container_;
    pool_->posicionRespawn = piezas_;
    pool_->respawnEnemigos = enemigos_;
    gm_->objectPooling = pool_;
    World::Get().EndBuild();
    CanvasGameManager::gm = gm_;
    gm_->ListenToReports();  // the manager stays inactive: its creation calls have not run
  }

  // The queue of a key in order from the head.
  std::vector<GameObject*> Queue(int key) const {
    std::vector<GameObject*> out;
    const ObjectQueue& q = pool_->poolP.at(key);
    for (size_t i = 0; i < q.Count(); ++i) out.push_back(q.Peek(i));
    return out;
  }
  // The look index a burst was last given (its particle start size).
  static int LookOf(GameObject* burst) {
    return static_cast<int>(burst->GetComponent<ParticleSystem>()->main.startSize.constantMin);
  }
  static int ActiveCount(const std::vector<GameObject*>& list) {
    int n = 0;
    for (GameObject* g : list) n += g->activeSelf() ? 1 : 0;
    return n;
  }
  static uint64_t ObjectsMade() { return World::Get().objectsCreated(); }

  AudiosSo config_;
  ContenedorTipoBloques container_;
  std::vector<std::unique_ptr<NivelesSo>> levels_;
  std::vector<Personajes> looks_;
  SpritesSo bloque_;
  SpriteEnemigos enemigo_;
  SpritesObjectos decor_;
  Sprite decorSprite_{"decor"}, restingSprite_{"fragment rest"};
  Sprite frames_[3] = {{"frame 0"}, {"frame 1"}, {"frame 2"}};
  FondosSo fragmento_, tanque_;
  Template tBloque_{"Bloque", [] { return BuildBloque(nullptr); }};
  Template tEnemigo_{"Enemigo", [] { return BuildEnemigo(); }};
  Template tTanque_{"Tanque", [this] { return BuildTanque(&tanque_); }};
  Template tObjecto_{"Objecto", [] { return BuildObjecto(); }};
  Template tParticulas_{"Particulas", [] { return BuildParticulas(); }};
  Template tHabilidad2_{"Habilidad2", [this] { return BuildFragmento(&fragmento_); }};
  Template tHabilidad3_{"Habilidad3", [] { return BuildHabilidad3(); }};
  Template tHabilidad4_{"Habilidad4", [] { return BuildHabilidad4(); }};
  Template tTrayectoria_{"Trayectoria", [] { return BuildTrayectoria(); }};

  CanvasGameManager* gm_ = nullptr;
  ObjectPool* pool_ = nullptr;
  Transform* enemigos_ = nullptr;
  Transform* piezas_ = nullptr;
};

}  // namespace pool_test
