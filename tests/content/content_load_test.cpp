// Loading the data assets: every field of every type arrives as written, defaults apply
// where a field may be left out, and names resolve to the resolver's objects.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "content/content_loader.h"
#include "content_test_support.h"

namespace {

using content_test::FakeResolver;

// Loads whole data folders through LoadContent and compares the outcome with hand-written values.
// The ContentLoadTest cases each load the small fixture afresh in SetUp and read it through c_;
// expected sprites, clips and templates are asked from the same fake_ that resolved the names, so
// comparing pointers shows that a name reached the right object. The two plain tests make their
// own resolver: one walks the shipped levels and collects the kinds they use, the other damages a
// temporary copy of them and predicts the full, ordered list of problems.
class ContentLoadTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test reads content that loaded
  // with errors. The first error is only evaluated when the assertion fails, when the list is
  // known not to be empty.
  void SetUp() override {
    result_ = LoadContent(content_test::FixturePath("small/data"), fake_.Make());
    ASSERT_TRUE(result_.errors.empty()) << result_.errors.front();
    c_ = result_.content.get();
  }
  // Creates the sprite if the loader never asked for that name; the new object's address then
  // differs from the loaded one and the comparison fails.
  const Sprite* S(const std::string& name) { return &fake_.Sprite(name); }
  // Declared before result_ and so destroyed after it: the loaded content points at objects that
  // fake_ owns.
  FakeResolver fake_;
  LoadResult result_;
  // Borrowed from result_.content, which stays the owner.
  const GameContent* c_ = nullptr;
};

TEST_F(ContentLoadTest, ConfigurationAssetKeepsItsTablesAndDefaults) {
  const AudiosSo& a = c_->config;
  // List sizes are asserted before indexing, so a short list ends the test instead of being read
  // past its end.
  ASSERT_EQ(a.audios.size(), 6u);
  EXPECT_EQ(a.audios[3], &fake_.Clip("ui_coin"));
  ASSERT_EQ(a.audiosEfectos.size(), 29u);
  EXPECT_EQ(a.audiosEfectos[9], &fake_.Clip("fx_explosion"));
  EXPECT_EQ(a.audiosEfectos[26], &fake_.Clip("pick_kind5"));
  EXPECT_EQ(a.audiosEfectos[28], &fake_.Clip("fx_powerup_quake"));
  ASSERT_EQ(a.spritesBotones.size(), 5u);
  EXPECT_EQ(a.spritesBotones[4], S("ui/level_locked"));
  ASSERT_EQ(a.fondos.size(), 2u);
  EXPECT_EQ(a.fondos[1], S("backgrounds/world2"));
  EXPECT_EQ(a.suelos[0], S("grounds/world1"));
  ASSERT_EQ(a.costosHabilidades.size(), 5u);
  // The first and last costs, 11 and 15 in a list of five, pin both the order and the ends of the
  // table.
  EXPECT_EQ(a.costosHabilidades[0].costo, 11);
  EXPECT_EQ(a.costosHabilidades[4].costo, 15);
  // Not in the file: the defaults of the type.
  EXPECT_EQ(a.nivelString, "Niveles");
  EXPECT_EQ(a.scoreString, "scorestart");
  EXPECT_EQ(a.appID, "fixture-app");
  EXPECT_EQ(a.rewardID, "fixture-reward");
}

TEST_F(ContentLoadTest, PieceLooksKeepEveryField) {
  const AudiosSo& a = c_->config;
  ASSERT_EQ(a.contenedorTipoBloques.size(), 2u);
  const SpritesSo& wood = *a.contenedorTipoBloques[0];
  EXPECT_EQ(wood.spriteBase, S("blocks/wood_box"));
  EXPECT_EQ(wood.spriteDamage, S("blocks/wood_box_damaged"));
  // Neighbouring numbers differ (3, 4, 7, 6), so two fields read into each other's place would
  // show.
  EXPECT_EQ(wood.audioImpacto, 3);
  EXPECT_EQ(wood.audioexplosion, 4);
  EXPECT_EQ(wood.numeroExplosion, 7);
  EXPECT_EQ(wood.velociad, 6);
  EXPECT_TRUE(wood.desactivarExplosiones);
  // These two flags are false here and true for ice below, so a loader that gave them one fixed
  // value would fail.
  EXPECT_FALSE(wood.polyColider);
  EXPECT_FALSE(wood.circleColider);
  EXPECT_TRUE(wood.boxColider);
  EXPECT_EQ(wood.boxColiderSize, Vector2(1, 0.75f));
  EXPECT_EQ(wood.spriteParticula, 1);
  const SpritesSo& ice = *a.contenedorTipoBloques[1];
  EXPECT_EQ(ice.numeroExplosion, 0);  // left out: never read, defaults to 0
  EXPECT_EQ(ice.velociad, 0);
  EXPECT_TRUE(ice.polyColider);
  EXPECT_TRUE(ice.circleColider);
  EXPECT_EQ(ice.boxColiderSize, Vector2(0.5f, 2));

  ASSERT_EQ(a.contenedorTipoEnemigos.size(), 2u);
  const SpriteEnemigos& helmet = *a.contenedorTipoEnemigos[1];
  EXPECT_EQ(helmet.sprite, S("enemies/helmet"));
  // A negative angle here and 12.5 on entry 0 check the sign, the fraction and the order of the
  // kinds.
  EXPECT_FLOAT_EQ(helmet.rotacionZ, -30);
  EXPECT_FALSE(helmet.circleColider);
  EXPECT_TRUE(helmet.boxColider);
  EXPECT_EQ(helmet.boxColiderSize, Vector2(1, 1.1f));
  EXPECT_FLOAT_EQ(a.contenedorTipoEnemigos[0]->rotacionZ, 12.5f);

  ASSERT_EQ(c_->container.contenedorTipoObjectos.size(), 1u);
  const SpritesObjectos& rock = *c_->container.contenedorTipoObjectos[0];
  EXPECT_EQ(rock.sprite, S("decor/rock"));
  EXPECT_TRUE(rock.boxColider);
  EXPECT_EQ(rock.boxColiderSize, Vector2(1.2f, 0.8f));
  EXPECT_TRUE(rock.edgeColider);
}

TEST_F(ContentLoadTest, CharacterLooksKeepColoursSizesAndKindFourOffsets) {
  const auto& looks = c_->config.personajes;
  ASSERT_EQ(looks.size(), 10u);
  // Three looks stand for three shapes of the record: kind 2 without offsets, kind 4 with them,
  // and look 9 with no character sprites at all.
  const Personajes& k2 = *looks[2];
  ASSERT_EQ(k2.sprites.size(), 5u);
  EXPECT_EQ(k2.sprites[0], S("characters/kind2_rest"));
  EXPECT_EQ(k2.sprites[4], S("characters/kind2_hit"));
  // The extra parentheses are needed: the preprocessor would otherwise split the braced colour at
  // its commas into several macro arguments.
  EXPECT_EQ(k2.colorTrailRenderStart, (Color32{2, 20, 30, 255}));
  EXPECT_EQ(k2.colorTrailRenderEnd, (Color32{1, 2, 3, 0}));
  EXPECT_EQ(k2.particulaColorStart, (Color32{255, 0, 2, 128}));
  EXPECT_EQ(k2.particulaColorEnd, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(k2.spriteExplosion, S("particles/feather_kind2"));
  EXPECT_FLOAT_EQ(k2.sizeParticulaInicial, 0.3f);
  EXPECT_FLOAT_EQ(k2.sizeParticulaFinal, 0.5f);
  EXPECT_EQ(k2.p, nullptr);
  EXPECT_TRUE(k2.posiciones.empty());

  const Personajes& k4 = *looks[4];
  ASSERT_EQ(k4.posiciones.size(), 8u);
  ASSERT_EQ(k4.rotaciones.size(), 8u);
  // The last slot carries its own index (x 7, y -7, rotation 70), so a shifted or shortened list
  // cannot match.
  EXPECT_EQ(k4.posiciones[7], Vector3(7, -7, 0.5f));
  EXPECT_FLOAT_EQ(k4.rotaciones[7], 70);

  const Personajes& puff = *looks[9];
  EXPECT_TRUE(puff.sprites.empty());
  EXPECT_EQ(puff.spriteExplosion, S("particles/puff3"));
}

TEST_F(ContentLoadTest, SequencesKeepFramesDefaultAndDelay) {
  const FondosSo* tank = c_->Secuencia("explosion_tanque");
  ASSERT_NE(tank, nullptr);
  ASSERT_EQ(tank->fondos.size(), 3u);
  EXPECT_EQ(tank->fondos[2], S("tank/explosion_2"));
  EXPECT_EQ(tank->spriteDefault, S("tank/tank"));
  EXPECT_FLOAT_EQ(tank->velociadExplosion, 0.1f);
  const FondosSo* debris = c_->Secuencia("particulas_bloques");
  ASSERT_NE(debris, nullptr);
  // A sequence may go without a default look; it then loads as null, so code that shows
  // spriteDefault has to allow for that.
  EXPECT_EQ(debris->spriteDefault, nullptr);
  EXPECT_FLOAT_EQ(debris->velociadExplosion, 0);
  // An unknown name gives null, not an empty sequence.
  EXPECT_EQ(c_->Secuencia("no_such_sequence"), nullptr);
}

TEST_F(ContentLoadTest, ContainerKeepsTemplatesPoolsAndLevelOrder) {
  const ContenedorTipoBloques& t = c_->container;
  ASSERT_EQ(t.prefapsObjectos.size(), 4u);
  EXPECT_EQ(t.prefapsObjectos[2], &fake_.Plantilla("Tanque"));
  ASSERT_EQ(t.ObjectDictonary.size(), 5u);
  EXPECT_EQ(t.ObjectDictonary[3].tag, 3);
  EXPECT_EQ(t.ObjectDictonary[3].prefap, &fake_.Plantilla("Habilidad4"));
  EXPECT_EQ(t.ObjectDictonary[4].size, 28);
  ASSERT_EQ(t.niveles.size(), 2u);
  // levelFiles runs parallel to container.niveles: the same index gives a level and its path
  // relative to the data folder.
  EXPECT_EQ(c_->levelFiles[1], "levels/w1/002.json");
}

TEST_F(ContentLoadTest, LevelKeepsEveryPlacementField) {
  const NivelesSo& n = *c_->container.niveles[0];
  ASSERT_EQ(n.posicioneses.size(), 1u);
  const PosicionesBloques& b = n.posicioneses[0];
  // All three axes differ and z is not zero, so a dropped or swapped coordinate would show.
  EXPECT_EQ(b.posicionesObjectos, Vector3(4, -4.5f, 0.25f));
  EXPECT_FLOAT_EQ(b.rotacionesObjectosZ, 90);
  EXPECT_EQ(b.sizeObjectos, Vector3(1, 2, 1));
  EXPECT_TRUE(b.isKinematic);
  EXPECT_EQ(b.tipoDeBloque, 1);
  EXPECT_TRUE(b.congelarRotacionZ);
  ASSERT_EQ(n.posicionesEnemigos.size(), 1u);
  EXPECT_EQ(n.posicionesEnemigos[0].posicionesEnemigos, Vector3(6, -4.4f, 0));
  EXPECT_EQ(n.posicionesEnemigos[0].tipoDeEnemigo, 1);
  EXPECT_TRUE(n.posicionesEnemigos[0].isKinematic);
  ASSERT_EQ(n.posicionesTanques.size(), 1u);
  EXPECT_EQ(n.posicionesTanques[0].posicionesTanques, Vector3(8, -4.4f, 0));
  EXPECT_FLOAT_EQ(n.posicionesTanques[0].rotacionTanques, 15);
  EXPECT_FALSE(n.posicionesTanques[0].isKinematic);
  ASSERT_EQ(n.posicionesObjectos.size(), 1u);
  EXPECT_EQ(n.posicionesObjectos[0].posicionesObjectos, Vector3(10, -4.6f, 0));
  EXPECT_FLOAT_EQ(n.posicionesObjectos[0].rotacionObjectosZ, 5);
  EXPECT_EQ(n.posicionesObjectos[0].sizeObjectos, Vector3(2, 1, 1));
  EXPECT_EQ(n.posicionesObjectos[0].tipoDeSprite, 0);
  EXPECT_EQ(n.camaraInicial, Vector3(-1.5f, 7, 9));
  EXPECT_FLOAT_EQ(n.sizeCamera, 14);
  EXPECT_EQ(n.numeroDeSuelo, 2);
  EXPECT_EQ(n.posicionHonda, Vector3(-14, -3.3f, 0));
  // A queue of six is kept whole; only the first four are used in play.
  ASSERT_EQ(n.tipoDePersonajes.size(), 6u);
  // The ends of the queue hold different kinds, 5 and 0, which shows that it is neither cut nor
  // reversed.
  EXPECT_EQ(n.tipoDePersonajes[0].tipoDePersonaje, 5);
  EXPECT_EQ(n.tipoDePersonajes[5].tipoDePersonaje, 0);
  EXPECT_EQ(n.prefapSpriteShape, &fake_.Plantilla("Terreno/w1_b"));
  EXPECT_FALSE(n.ultimoNivel);
}

TEST_F(ContentLoadTest, LevelDefaultsNoTerrainAndTheLastLevelFlag) {
  const NivelesSo& n = *c_->container.niveles[1];
  // The first level states 14, so between them the two levels cover both the written value and the
  // default.
  EXPECT_FLOAT_EQ(n.sizeCamera, 12.5f);     // left out
  EXPECT_EQ(n.prefapSpriteShape, nullptr);  // left out: no terrain piece
  EXPECT_TRUE(n.ultimoNivel);
  EXPECT_TRUE(n.posicioneses.empty());
}

TEST(StarterContent, LoadsCleanlyAndEveryKindIsUsedByTheLevels) {
  FakeResolver fake;
  LoadResult r = LoadContent(std::string(RESORTERA_SOURCE_DIR) + "/assets/data", fake.Make());
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  const GameContent& c = *r.content;
  ASSERT_GE(c.container.niveles.size(), 6u);
  // Sets count distinct kinds. With every index inside its table, a set is as large as the table
  // only when each kind is placed somewhere.
  std::set<int> blocks, enemies, characters;
  bool tanks = false, decor = false, withTerrain = false, withoutTerrain = false;
  for (const NivelesSo* n : c.container.niveles) {
    for (const auto& b : n->posicioneses) blocks.insert(b.tipoDeBloque);
    for (const auto& e : n->posicionesEnemigos) enemies.insert(e.tipoDeEnemigo);
    // Stops after four entries, the part of a queue used in play; a kind found only in slot 4 or
    // later does not count as used.
    for (size_t i = 0; i < 4 && i < n->tipoDePersonajes.size(); ++i)
      characters.insert(n->tipoDePersonajes[i].tipoDePersonaje);
    tanks |= !n->posicionesTanques.empty();
    decor |= !n->posicionesObjectos.empty();
    (n->prefapSpriteShape ? withTerrain : withoutTerrain) = true;
  }
  EXPECT_EQ(blocks.size(), c.config.contenedorTipoBloques.size());
  EXPECT_EQ(enemies.size(), c.config.contenedorTipoEnemigos.size());
  // A fixed 6, not the size of the looks table: that table also holds looks beyond the character
  // kinds 0..5.
  EXPECT_EQ(characters.size(), 6u);
  EXPECT_TRUE(tanks && decor && withTerrain && withoutTerrain);
}

// The level files are loaded, read and checked side by side, but their problems come in the
// order of the level list, whichever file is broken and however the list is walked.
TEST(ContentLoadOrder, ProblemsOfManyLevelFilesComeInTheListsOrder) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path root =
      fs::temp_directory_path() / ("resortera_content_order_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(fs::path(RESORTERA_SOURCE_DIR) / "assets" / "data", root, fs::copy_options::recursive);
  FakeResolver fake;
  // This clean load supplies the list of level files and shows that later problems come only from
  // the damage done below.
  LoadResult clean = LoadContent(root.string(), fake.Make());
  ASSERT_TRUE(clean.errors.empty()) << clean.errors.front();
  const std::vector<std::string>& files = clean.content->levelFiles;
  // Guarantees that the fixed indices up to 260 exist and that the last two files are different
  // from them.
  ASSERT_GT(files.size(), 300u);
  // One bracket more than the 64 levels allowed, so the error falls on column 65. The string must
  // outlive broken, which keeps its c_str().
  const std::string tooDeep(65, '[');
  struct Broken {
    size_t index;      // in the level list
    const char* text;  // nullptr: the file is removed
    const char* problem;
  };
  // Deliberately not in list order, so messages given in the order of this table would fail.
  // Columns point just past the end of the text: "{" has 1 character and fails at column 2, the
  // repeated-key text has 15 and fails at column 16.
  const Broken broken[] = {
      {files.size() - 1, "{", "malformed JSON near line 1, column 2"},
      {0, "[]", "expected an object at the top, found a list of 0 values"},
      {201, nullptr, "file not found"},
      {1, "{\"a\": 1, \"a\": {", "a: given twice"},
      {150, "7", "expected an object at the top, found 7"},
      {2, tooDeep.c_str(), "nested deeper than 64 levels near line 1, column 65"},
  };
  std::vector<std::pair<size_t, std::string>> expected;
  for (const Broken& b : broken) {
    const fs::path file = root / files[b.index];
    if (b.text == nullptr) {
      fs::remove(file);
    } else {
      // The temporary stream is closed at the end of the statement, so the text is on disk before
      // the folder is loaded.
      std::ofstream(file, std::ios::trunc) << b.text;
    }
    expected.emplace_back(b.index, files[b.index] + ": " + b.problem);
  }
  // The repeated key's file is also malformed: its second message follows its first.
  expected.emplace_back(1, files[1] + ": malformed JSON near line 1, column 16");
  // Levels that load but whose values or checks have problems: read and checked side by side
  // too, each file's lines in their own order. The template is looked up after the others, and
  // one that is missing takes back the frame check that ran because nothing else was wrong.
  using Json = nlohmann::json;
  const auto slingshotOut = [](Json& j) { j["posicionHonda"][1] = 50; };
  const auto noTemplate = [](Json& j) { j["prefapSpriteShape"] = "NoSuchTemplate"; };
  struct Edited {
    size_t index;
    std::function<void(Json&)> edit;
    std::vector<std::string> problems;
  };
  const std::string frame = "posicionHonda[1]: 50 is outside -20..20 (the level's frame)";
  const std::string missing = "prefapSpriteShape: no template \"NoSuchTemplate\"";
  const Edited edited[] = {
      {files.size() - 2, slingshotOut, {frame}},
      {4,
       [&](Json& j) {
         // Both edits go into one file, yet only the template message is expected: the frame
         // message is given only when the level has no other problem.
         slingshotOut(j);
         noTemplate(j);
       },
       {missing}},
      {3, noTemplate, {missing}},
      {7,
       [&](Json& j) {
         // Three faults besides the slingshot. Their messages follow the loader's order, not the
         // order of these edits, and the frame message is again absent.
         j["tipoDePersonajes"][0]["tipoDePersonaje"] = 9;
         noTemplate(j);
         j["zzz"] = 1;
         slingshotOut(j);
       },
       {"tipoDePersonajes[0].tipoDePersonaje: 9 is not a character kind (0..5)", missing,
        "zzz: unknown field"}},
      {260, slingshotOut, {frame}},
  };
  // These indices do not occur in broken, so each file still parses here.
  for (const Edited& e : edited) {
    const fs::path file = root / files[e.index];
    // The temporary input stream closes with this statement, before the same file is truncated for
    // writing.
    Json level = Json::parse(std::ifstream(file));
    e.edit(level);
    std::ofstream(file, std::ios::trunc) << level.dump();
    for (const std::string& problem : e.problems)
      expected.emplace_back(e.index, files[e.index] + ": " + problem);
  }
  // Compares the index alone; stability keeps several lines of one file, such as the two of file 1
  // and the three of file 7, in the order they were added.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (const auto& [index, line] : expected) lines.push_back(line);
  LoadResult result = LoadContent(root.string(), fake.Make());
  fs::remove_all(root);
  // Comparing whole lists also catches extra, absent and misplaced messages.
  EXPECT_EQ(result.errors, lines);
}

}  // namespace
