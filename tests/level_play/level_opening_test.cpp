// The gameplay scene opening on fixture content: terrain, level offset, band width, the
// experience display, character looks by queue entry, and where slingshot and HUD come to rest.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/inspect/state_dump.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"
#include "services/ads.h"
#include "slingshot/camara.h"
#include "tests/engine_fixture.h"

namespace {
// Distinct sprites so a test can tell which look or background was picked.
struct FixtureSprites {
  // The installed content keeps plain pointers into these arrays, so their elements must stay at
  // fixed addresses for as long as the content is in place.
  std::array<Sprite, 4> fondos, suelos;
  // Indexed as looks[kind][sprite]: ten character kinds with five sprites each.
  std::array<std::array<Sprite, 5>, 10> looks;
  FixtureSprites() {
    for (size_t i = 0; i < 4; ++i) {
      fondos[i].name = "fondo" + std::to_string(i);
      suelos[i].name = "suelo" + std::to_string(i);
    }
    for (size_t k = 0; k < 10; ++k)
      for (size_t s = 0; s < 5; ++s)
        looks[k][s].name = "look" + std::to_string(k) + "_" + std::to_string(s);
  }
};

constexpr const char* kTerrainName = "Terreno/prueba";

// Builds one level by value. suelo counts from 1, since the ground's background is read as
// fondos[suelo - 1], and each entry of kinds is an index into the looks.
NivelesSo MakeLevel(int suelo, Vector3 honda, std::vector<int> kinds, bool terrain) {
  NivelesSo n;
  n.numeroDeSuelo = suelo;
  n.posicionHonda = honda;
  n.camaraInicial = {10, 0, 0};
  n.posicionesEnemigos.resize(2);
  for (int k : kinds) n.tipoDePersonajes.push_back({k});
  // The template is looked up here, so it has to be registered before the level is made. A null
  // pointer means the level has no terrain piece.
  n.prefapSpriteShape = terrain ? TemplateRegistry::Find(kTerrainName) : nullptr;
  return n;
}

class LevelOpeningTest : public EngineTest {
 protected:
  // Builds the whole content by hand, then installs it. The order matters: the template is
  // registered before the levels that look it up, and the content is in place before any test
  // loads a scene.
  void SetUp() override {
    EngineTest::SetUp();
    ResetAuthoringErrorCount();
    Ads::ResetProgressState();
    TemplateRegistry::Register({kTerrainName, [] { return GameObject::Create("Terreno prueba"); }});
    auto content = std::make_unique<GameContent>();
    for (size_t i = 0; i < 4; ++i) {
      content->config.fondos.push_back(&sprites_.fondos[i]);
      content->config.suelos.push_back(&sprites_.suelos[i]);
    }
    for (size_t k = 0; k < 10; ++k) {
      auto look = std::make_unique<Personajes>();
      for (const Sprite& s : sprites_.looks[k]) look->sprites.push_back(&s);
      // The config list holds the raw pointer and personajesStore the ownership. Moving the
      // unique_ptr leaves the object where it is, so the listed pointer stays good; the levels
      // below work the same way.
      content->config.personajes.push_back(look.get());
      content->personajesStore.push_back(std::move(look));
    }
    content->config.costosHabilidades.resize(5);
    // Level 1: no terrain; level 2: terrain; levels 3 and 4 differ in ground and queue.
    const Vector3 hondas[4] = {{-17, -3.5f, 0}, {-15, -2, 0}, {-19, -4, 0}, {-16, -3, 0}};
    // Level 1's queue has five entries, one more than the character bar shows, and its kinds
    // differ from their positions, so mixing up a queue index with a kind shows in the tests.
    const std::vector<int> queues[4] = {{2, 0, 5, 1, 3}, {1, 1, 1, 1}, {4, 3, 2, 1}, {0, 5, 0, 5}};
    for (int i = 0; i < 4; ++i) {
      // Level n gets ground n: i = 2 makes level 3 with numeroDeSuelo 3, whose background is
      // fondos[2].
      auto level = std::make_unique<NivelesSo>(
          MakeLevel(i % 4 + 1, hondas[i], queues[i], /*terrain=*/i == 1));
      content->container.niveles.push_back(level.get());
      content->nivelesStore.push_back(std::move(level));
    }
    // Taken before the move below, which leaves the local unique_ptr empty.
    content_ = content.get();
    Content::Install(std::move(content));
    SceneManager::Clear();
    RegisterGameScenes();
  }
  // The engine is torn down while content and templates are still installed. The content is then
  // taken out before the fixture's members, and with them the sprites it points to, are destroyed.
  // The level number is static and would otherwise carry over into the next test.
  void TearDown() override {
    EngineTest::TearDown();
    Content::Install(nullptr);
    SceneManager::Clear();
    TemplateRegistry::Clear();
    LevelManager::nivel = 1;
  }

  // Opens the gameplay scene on a level and runs its first frame (Start).
  CanvasGameManager& Open(int nivel) {
    // Set before the load, because the manager works out the level to play from this number while
    // the scene is built.
    LevelManager::nivel = nivel;
    SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
    Step(1);
    EXPECT_NE(CanvasGameManager::gm, nullptr);
    return *CanvasGameManager::gm;
  }

  // Level numbers count from 1, so Level(3) is niveles[2]. There is no range check; n must be 1 to
  // 4.
  const NivelesSo& Level(int n) const { return *content_->container.niveles[n - 1]; }

  FixtureSprites sprites_;
  // Not owned: it points at the installed content and must not be used after TearDown.
  const GameContent* content_ = nullptr;
};

TEST_F(LevelOpeningTest, TerrainPieceOnlyForLevelsWithATemplate) {
  struct Case {
    int nivel;
    size_t pieces;
  };
  // Level 3 comes after level 2 on purpose of the last check: the piece of the previous scene must
  // be gone as well as not created anew.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 0}}) {
    SCOPED_TRACE(c.nivel);
    CanvasGameManager& gm = Open(c.nivel);
    ASSERT_EQ(gm.spriteShape.size(), c.pieces);
    if (c.pieces == 1) {
      Transform& t = gm.spriteShape[0]->transform();
      // Open has already run one frame, so the piece may have moved a little; hence a bound
      // instead of an exact height.
      EXPECT_LT(t.position().y, -15.0f);  // rising from y = -20
      StepSeconds(1.3f);
      EXPECT_FLOAT_EQ(t.position().y, 0.0f);
      EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    }
    EXPECT_EQ(GameObject::Find("Terreno prueba") != nullptr, c.pieces == 1);
    EXPECT_EQ(AuthoringErrorCount(), 0);
  }
}

TEST_F(LevelOpeningTest, LevelOffsetOfTheScene) {
  struct Case {
    int menuNivel, nivell, played;
  };
  // The level played is menuNivel + nivell - 1: menu level 2 in a scene with nivell 3 plays level
  // 4.
  for (const Case c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{1, 3, 3}, Case{2, 3, 4}}) {
    SCOPED_TRACE(testing::Message() << c.menuNivel << " + " << c.nivell);
    Engine::Reset();
    LevelManager::nivel = c.menuNivel;
    // The manager's fields are filled in between BeginBuild and EndBuild. No frame runs before the
    // checks, so the offset and the background must be settled by the end of the build.
    World::Get().BeginBuild();
    GameObject* go = GameObject::Create("Manager");
    auto* gm = go->AddComponent<CanvasGameManager>();
    gm->nivell = c.nivell;
    gm->nivelesSinPool = &content_->container;
    gm->audiosUIyEfectos = &content_->config;
    gm->fondo = GameObject::Create("Fondo")->AddComponent<SpriteRenderer>();
    World::Get().EndBuild();
    EXPECT_EQ(LevelManager::nivel, c.played);
    // The background is the played level's, not the menu's choice.
    EXPECT_EQ(gm->fondo->sprite, &sprites_.fondos[Level(c.played).numeroDeSuelo - 1]);
  }
}

TEST_F(LevelOpeningTest, BandThinsWithTheSquaredPull) {
  CanvasGameManager& gm = Open(1);
  StepSeconds(1.3f);  // the slingshot has arrived
  struct Case {
    float pull, width;
  };
  // The width falls by 0.05 per unit of sizeLine from 0.45 and stops at 0.25: a value of 2 gives
  // 0.45 - 0.10 = 0.35, while 9 would give 0 and is held at 0.25.
  for (const Case c :
       {Case{0, 0.45f}, Case{1, 0.40f}, Case{2, 0.35f}, Case{4, 0.25f}, Case{9, 0.25f}}) {
    SCOPED_TRACE(c.pull);
    // A width of 1 lies outside the expected range, so a passing check proves that the frame wrote
    // a new one.
    gm.line->startWidth = 1;
    gm.line2->startWidth = 1;
    gm.sizeLine = c.pull;
    gm.ActivarLineRender(true);
    Step(1);
    for (LineRenderer* half : {gm.line, gm.line2}) {
      EXPECT_NEAR(half->startWidth, c.width, 1e-5f);
      // Both halves start at the same anchor and each ends at its own object's position.
      EXPECT_EQ(half->GetPosition(0), gm.posicionElastico[3]->position());
      EXPECT_EQ(half->GetPosition(1), half->transform().position());
      EXPECT_TRUE(half->enabled());
    }
  }
  // Without a drag the band is left alone.
  gm.ActivarLineRender(false);
  gm.line->startWidth = 1;
  Step(1);
  EXPECT_FLOAT_EQ(gm.line->startWidth, 1);
  EXPECT_FALSE(gm.line->enabled());
  EXPECT_FALSE(gm.isPickable2);
}

TEST_F(LevelOpeningTest, ExperienceDisplayChangesOnceWhenTheHudArrives) {
  CanvasGameManager& gm = Open(1);
  StepSeconds(3.1f);
  EXPECT_FALSE(gm.nivelMax->activeSelf());
  EXPECT_TRUE(gm.nivelText->gameObject().activeSelf());
  StepSeconds(0.2f);  // 3.2 s after the start
  EXPECT_TRUE(gm.nivelMax->activeSelf());
  EXPECT_FALSE(gm.nivelText->gameObject().activeSelf());
  EXPECT_FALSE(gm.expImage->gameObject().activeSelf());
  // A later restart slides the HUD in again without touching the display.
  gm.nivelText->gameObject().SetActive(true);
  // The level text was just switched on by hand, so a second run of the change would hide it and
  // fail the check below. The HUD's final height shows that the slide itself did run again.
  gm.Reiniciar();
  StepSeconds(4);
  EXPECT_TRUE(gm.nivelText->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gm.hud->anchoredPosition.y, -81.51f);
}

TEST_F(LevelOpeningTest, RestartBeforeTheHudArrivesKeepsTheAuthoredDisplay) {
  CanvasGameManager& gm = Open(1);
  StepSeconds(1);
  // The restart comes at 1 s, well before the change is due at about 3.2 s. Ten more seconds show
  // that the change is dropped for good and not merely postponed.
  gm.Reiniciar();
  StepSeconds(10);
  EXPECT_FALSE(gm.nivelMax->activeSelf());
  EXPECT_TRUE(gm.nivelText->gameObject().activeSelf());
  EXPECT_TRUE(gm.expImage->gameObject().activeSelf());
}

TEST_F(LevelOpeningTest, CambioSpriteUsesTheLookOfTheQueueEntry) {
  CanvasGameManager& gm = Open(1);  // queue kinds 2, 0, 5, 1, 3
  auto* sr = GameObject::Create("Prueba")->AddComponent<SpriteRenderer>();
  struct Case {
    int personaje, tipoDeSprite;
    size_t look;
  };
  // The look is found through the queue: personaje 2 is the third entry, kind 5, so sprite 3 must
  // be looks[5][3].
  for (const Case c : {Case{2, 3, 5}, Case{0, 4, 2}, Case{1, 0, 0}, Case{3, 2, 1}}) {
    SCOPED_TRACE(c.personaje);
    // No queue contains kind 9, so a sprite left over from before the call cannot pass for the
    // right one.
    sr->sprite = &sprites_.looks[9][0];
    gm.CambioSprite(sr, c.personaje, c.tipoDeSprite);
    EXPECT_EQ(sr->sprite, &sprites_.looks[c.look][static_cast<size_t>(c.tipoDeSprite)]);
  }
  // An index past the queue or the look's sprites stops with an authoring error.
  const Sprite* before = sr->sprite;
  // Valid indices are 0 to 4 for both the queue and the look's sprites, so 5 is the first sprite
  // index past the end.
  for (auto [personaje, tipo] : {std::pair{7, 0}, std::pair{0, 5}, std::pair{-1, 0}}) {
    const int errors = AuthoringErrorCount();
    gm.CambioSprite(sr, personaje, tipo);
    EXPECT_EQ(sr->sprite, before);
    EXPECT_EQ(AuthoringErrorCount(), errors + 1);
  }
}

TEST_F(LevelOpeningTest, CharacterBarShowsTheFirstFourOfTheQueue) {
  CanvasGameManager& gm = Open(1);
  // The fifth entry, kind 3, has no place in the bar, and spawn is 4 accordingly. Each button
  // shows sprite 0 of its look.
  const size_t kinds[4] = {2, 0, 5, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gm.imagenPersonajes[i]->sprite, &sprites_.looks[kinds[i]][0]);
    EXPECT_TRUE(gm.botonesPersonajes[i]->gameObject().activeSelf());
    EXPECT_EQ(gm.botonesPersonajes[i]->transform().parent(), &gm.hudPersonajes->transform());
  }
  EXPECT_EQ(gm.spawn, 4);
  EXPECT_FLOAT_EQ(gm.maxPotencia, 25);
}

// The state dump after 3.5 s: slingshot at the level's place, HUD strip and score box shown.
TEST_F(LevelOpeningTest, DumpShowsTheLevelSetUpAfterItsOpening) {
  Open(3);
  StepSeconds(3.5f);
  // The callback writes nothing, so the dump holds just what the engine and the scene report
  // themselves.
  const auto dump = nlohmann::json::parse(StateDumpText([](FieldWriter&) {}));
  EXPECT_EQ(dump["scene"], "Gameplay");
  // Returns the first object with that name, as a reference into dump.
  auto find = [&](const std::string& name) -> const nlohmann::json& {
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return o;
    // Static because the lambda returns a reference, which must outlive the call.
    static const nlohmann::json none;
    ADD_FAILURE() << "no object " << name;
    return none;
  };
  const Vector3 honda = Level(3).posicionHonda;
  const auto& h = find("Honda");
  EXPECT_NEAR(h["position"][0].get<float>(), honda.x, 1e-4f);
  EXPECT_NEAR(h["position"][1].get<float>(), honda.y, 1e-4f);
  const auto& hud = find("Hud")["components"]["RectTransform"]["anchoredPosition"];
  EXPECT_NEAR(hud[0].get<float>(), 0, 1e-4f);
  EXPECT_NEAR(hud[1].get<float>(), -81.51f, 1e-4f);
  const auto& score = find("Hud puntos")["components"]["RectTransform"]["anchoredPosition"];
  EXPECT_NEAR(score[0].get<float>(), -128, 1e-4f);
  const auto& manager = find("CanvasGameManager")["components"]["CanvasGameManager"];
  EXPECT_EQ(manager["spawn"], 4);
  // The dump writes an object reference as the id of its target, so this ties the manager's field
  // to the very object found above.
  EXPECT_EQ(manager["honda"], h["id"]);
}
}  // namespace
