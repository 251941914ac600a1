// Damaged and hostile content: each case damages one thing of a valid folder and names the
// message it must give. Both the checker and the game's own start-up load the folder, and both
// must refuse it with exactly the same list of messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/content_check.h"
#include "content/content_loader.h"
#include "content_test_support.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/sprites.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"
#include "tests/platform/formats/media_bytes.h"

namespace {

using content_test::ScratchCopy;
using json = nlohmann::json;
using ::testing::Contains;

// Damages copies of the small content folder and compares the messages of two loading paths:
// CheckContent on the folder, and LoadContent behind the engine's own libraries and registered
// scenes. RunCases drives most tests: for each HostileCase it makes a new copy, applies the
// damage, looks for the message in the checker's list and then requires the game's list to be
// equal to it, order included. The game path works on process-wide state, which GameStart resets
// before loading and TearDown puts back. Tests for folders that must pass, or on which the two
// paths differ, call Checker and GameStart directly.
struct HostileCase {
  const char* what;
  std::function<void(const ScratchCopy&)> damage;
  std::string message;  // one of the lines both must give
};

// A list of n copies of value.
json Repeat(const json& value, size_t n) {
  return json(std::vector<json>(n, value));
}

// A brace list whose entries are all pairs starting with a string becomes a JSON object, while {x,
// y, 0} stays an array. The record is complete, so position is all that varies between cases.
json Enemy(double x, double y) {
  return {{"posicionesEnemigos", {x, y, 0}}, {"tipoDeEnemigo", 0}, {"isKinematic", false}};
}

// Position and size are taken as JSON, so a case can hand in any numbers, such as 1e25. By default
// the block is one unit on each side and not turned.
json Block(json position, json size = {1, 1, 1}, double rotation = 0) {
  return {{"posicionesObjectos", position},
          {"rotacionesObjectosZ", rotation},
          {"sizeObjectos", size},
          {"isKinematic", false},
          {"tipoDeBloque", 0},
          {"congelarRotacionZ", false}};
}

class HostileContent : public EngineTest {
 protected:
  // The asset root is remembered after the engine is set up, because GameStart points it at a
  // scratch folder that is deleted when the case ends.
  void SetUp() override {
    EngineTest::SetUp();
    savedRoot_ = Assets::Root();
  }
  // Also runs after a failed test. It drops whatever the last GameStart left in the sprite and
  // sound libraries and restores the root before the engine itself is torn down.
  void TearDown() override {
    SetLogSink({});
    TemplateRegistry::Clear();
    SceneManager::Clear();
    Assets::SetRoot(savedRoot_);
    Sprites::Clear();
    AudioClips::Clear();
    EngineTest::TearDown();
  }

  // The checker's problems.
  std::vector<std::string> Checker(const ScratchCopy& copy) {
    // Takes the root of the copy, not its data folder, as pictures and sounds beside it are
    // checked too.
    return CheckContent(copy.root()).problems;
  }
  // What the game's start-up reports: its own loading, through the engine's libraries and the
  // templates its scenes register.
  std::vector<std::string> GameStart(const ScratchCopy& copy) {
    // Has to come first: Assets::Path("data") below is formed from this root.
    Assets::SetRoot(copy.root());
    // Scratch copies of this file share one path and the same file names, so a picture or sound
    // kept from an earlier case could stand in for the damaged one.
    Sprites::Clear();
    AudioClips::Clear();
    SceneManager::Clear();
    RegisterGameScenes();
    SetLogSink([](LogLevel, const std::string&) {});
    // Only the error list outlives this statement. The loaded content is gone before the templates
    // it may point at are cleared below.
    std::vector<std::string> problems = LoadContent(Assets::Path("data"), EngineResolver()).errors;
    SetLogSink({});
    TemplateRegistry::Clear();
    SceneManager::Clear();
    return problems;
  }

  // ownMedia: the cases replace pictures or sounds, so the copy needs folders of its own.
  void RunCases(const std::vector<HostileCase>& cases, bool ownMedia = false) {
    for (const HostileCase& c : cases) {
      // Made anew for each case and deleted at the end of the loop body, so damage never adds up
      // and a message belongs to its own case.
      ScratchCopy copy("small", "hostile");
      // In a plain copy the media folders are links into the source tree, and writing through them
      // would change the real assets. This has to be done before the damage, which writes into
      // these folders.
      if (ownMedia) {
        copy.OwnFolder("sprites");
        copy.OwnFolder("sounds");
      }
      c.damage(copy);
      const std::vector<std::string> checker = Checker(copy);
      // The message need only be among the others, since one fault can cause several. The next
      // check is strict: same lines, same order. Neither ends the loop, so the remaining cases
      // still run.
      EXPECT_THAT(checker, Contains(c.message)) << c.what;
      EXPECT_EQ(GameStart(copy), checker) << c.what;
    }
  }

 private:
  std::string savedRoot_;
};

// The baseline for the rest: as the untouched folder gives no message, whatever a case reports is
// caused by its damage.
TEST_F(HostileContent, TheUndamagedFolderPassesBoth) {
  ScratchCopy copy("small", "hostile");
  EXPECT_THAT(Checker(copy), ::testing::IsEmpty());
  EXPECT_THAT(GameStart(copy), ::testing::IsEmpty());
}

TEST_F(HostileContent, JsonShapeDepthAndRepeatedKeys) {
  // The first case has 100,000 brackets, but the message names column 65: reading is given up at
  // the first bracket past the limit, not at the end of the text.
  RunCases({
      {"arrays nested 100,000 deep",
       [](const ScratchCopy& c) { c.WriteData("levels/w1/002.json", std::string(100000, '[')); },
       "levels/w1/002.json: nested deeper than 64 levels near line 1, column 65"},
      {"a key given twice",
       [](const ScratchCopy& c) {
         // Written as raw text because a parsed JSON object holds one value per key, so EditData
         // could not produce the repetition. The two values differ, so picking either one silently
         // would change the meaning.
         c.WriteData("decor.json", R"({"contenedorTipoObjectos": [{"sprite": "decor/crate",
             "boxColider": true, "boxColiderSize": [1, 1], "edgeColider": false,
             "boxColider": false}]})");
       },
       "decor.json: contenedorTipoObjectos[0].boxColider: given twice"},
      {"a deep value where a record belongs, described by type and size",
       [](const ScratchCopy& c) {
         // The message gives the type and length of the outermost list only, here 1 value, however
         // much is nested inside it.
         c.EditData("levels/w1/002.json", "/posicionesEnemigos/0", json::parse("[[[[[[1, 2]]]]]]"));
       },
       "levels/w1/002.json: posicionesEnemigos[0]: expected an object, found a list of 1 value"},
      {"a long string, cut",
       [](const ScratchCopy& c) {
         // Messages quote the value they found, so a huge one has to be cut short; the dots after
         // the closing quote mark the cut.
         c.EditData("levels/w1/002.json", "/sizeCamera", std::string(100000, 'x'));
       },
       "levels/w1/002.json: sizeCamera: expected a number, found "
       "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"..."},
  });
}

TEST_F(HostileContent, CountsHaveAnUpperBound) {
  RunCases({
      {"pool size of 2,000,000,000",
       [](const ScratchCopy& c) {
         // Still fits a 32-bit int (at most 2,147,483,647), so it is the cap of 1000 that refuses
         // it and not a failed conversion.
         c.EditData("container.json", "/ObjectDictonary/0/size", 2000000000);
       },
       "container.json: ObjectDictonary[0].size: 2000000000 copies; at most 1000"},
      {"40,000 blocks",
       [](const ScratchCopy& c) {
         c.EditData("levels/w1/002.json", "/posicioneses", Repeat(Block({5, -4, 0}), 40000));
       },
       "levels/w1/002.json: posicioneses: 40000 entries; at most 500"},
      {"300 blocks and 300 tanks, each list within the cap",
       [](const ScratchCopy& c) {
         // 300 blocks and 300 tanks each stay under 500, but together with the one piece the level
         // keeps they make 601, so the total needs a limit of its own.
         json blocks = json::array(), tanks = json::array();
         for (int i = 0; i < 300; ++i) {
           // A grid of 30 columns, 2 apart, and 10 rows, 1.5 apart: i = 31 gives column 1, row 1,
           // so x = -18 and y = -2.5. Blocks of one unit never overlap there, and the largest x,
           // 38, is inside the level's frame.
           blocks.push_back(Block({-20 + (i % 30) * 2, -4 + (i / 30) * 1.5, 0}));
           tanks.push_back({{"posicionesTanques", {-20 + (i % 30) * 2 + 1, 12 - (i / 30) * 1.5, 0}},
                            {"rotacionTanques", 0},
                            {"isKinematic", true}});
         }
         c.EditData("levels/w1/002.json", "/posicioneses", blocks);
         c.EditData("levels/w1/002.json", "/posicionesTanques", tanks);
       },
       "levels/w1/002.json: 601 pieces; a level holds at most 500"},
      {"100 characters in a queue",
       [](const ScratchCopy& c) {
         // A queue needs at least 4 characters and may hold up to 16; entries past the fourth are
         // accepted but not used.
         c.EditData("levels/w1/002.json", "/tipoDePersonajes",
                    Repeat({{"tipoDePersonaje", 0}}, 100));
       },
       "levels/w1/002.json: tipoDePersonajes: 100 entries; at most 16"},
      {"1000 frames in a sequence",
       [](const ScratchCopy& c) {
         c.EditData("sequences.json", "/explosion_tanque/fondos", Repeat("tank/explosion_0", 1000));
       },
       "sequences.json: explosion_tanque.fondos: 1000 entries; at most 256"},
      {"10,000 levels listed",
       [](const ScratchCopy& c) {
         c.EditData("container.json", "/niveles", Repeat("levels/w1/001.json", 10000));
       },
       "container.json: niveles: 10000 entries; at most 1000"},
      {"a level listed again",
       [](const ScratchCopy& c) {
         // The message points at the later of the two entries: index 1, counted from 0.
         c.EditData("container.json", "/niveles",
                    {"levels/w1/001.json", "levels/w1/001.json", "levels/w1/002.json"});
       },
       "container.json: niveles[1]: levels/w1/001.json is listed twice"},
  });
}

TEST_F(HostileContent, ContentTheCheckerRefusedIsRefusedByTheGameToo) {
  RunCases({
      {"pool size -5",
       [](const ScratchCopy& c) { c.EditData("container.json", "/ObjectDictonary/0/size", -5); },
       "container.json: ObjectDictonary[0].size: -5 copies; pool key 0 needs at least 1"},
      {"three characters",
       [](const ScratchCopy& c) {
         // One short of the 4 a level needs.
         c.EditData("levels/w1/002.json", "/tipoDePersonajes", Repeat({{"tipoDePersonaje", 0}}, 3));
       },
       "levels/w1/002.json: tipoDePersonajes: 3 characters; a level needs 4"},
      {"a pool key twice",
       [](const ScratchCopy& c) { c.EditData("container.json", "/ObjectDictonary/2/tag", 1); },
       "container.json: ObjectDictonary: pool key 1 is defined 2 times (entries 1, 2)"},
      {"five looks",
       [](const ScratchCopy& c) {
         // Looks are erased from the end, so 0..4 keep their places and the only change is the
         // length. Five are too few because kinds and puffs are looked up by fixed index up to 9.
         std::ifstream in(c.data() + "/characters.json");
         json j = json::parse(in);
         while (j["personajes"].size() > 5) j["personajes"].erase(j["personajes"].size() - 1);
         c.WriteData("characters.json", j.dump());
       },
       "characters.json: personajes: 5 looks; at least 10 are needed (0..5 kinds, 6..9 puffs)"},
      {"a level without enemies",
       [](const ScratchCopy& c) {
         // An empty list is well-formed and reads without trouble; it is refused by a rule of
         // play, which needs at least one enemy.
         c.EditData("levels/w1/002.json", "/posicionesEnemigos", json::array());
       },
       "levels/w1/002.json: posicionesEnemigos: no enemy: the level can be neither won nor lost"},
  });
}

TEST_F(HostileContent, NumbersThatReachPhysicsTheCameraOrDrawingHaveARange) {
  const char* level = "levels/w1/002.json";
  auto edit = [level](const char* pointer, json value) {
    return [=](const ScratchCopy& c) { c.EditData(level, pointer, value); };
  };
  auto withBlock = [level](json block) {
    return [=](const ScratchCopy& c) { c.EditData(level, "/posicioneses", json::array({block})); };
  };
  RunCases({
      {"block size 1e25", withBlock(Block({5, -4, 0}, {1e25, 1, 1})),
       "levels/w1/002.json: posicioneses[0].sizeObjectos[0]: 1e+25 is outside 0.05..50"},
      {"block size 0", withBlock(Block({5, -4, 0}, {1, 0, 1})),
       "levels/w1/002.json: posicioneses[0].sizeObjectos[1]: 0 is outside 0.05..50"},
      {"block size -1", withBlock(Block({5, -4, 0}, {-1, 1, 1})),
       "levels/w1/002.json: posicioneses[0].sizeObjectos[0]: -1 is outside 0.05..50"},
      {"block position 1e38", withBlock(Block({1e38, -4, 0})),
       "levels/w1/002.json: posicioneses[0].posicionesObjectos[0]: 1e+38 is outside "
       "-51.4..43.4 (the level's frame)"},
      {"block rotation -1e38", withBlock(Block({5, -4, 0}, {1, 1, 1}, -1e38)),
       "levels/w1/002.json: posicioneses[0].rotacionesObjectosZ: -1e+38 is outside -360..360"},
      {"enemy far above the view", edit("/posicionesEnemigos/0/posicionesEnemigos", {3, 400, 0}),
       "levels/w1/002.json: posicionesEnemigos[0].posicionesEnemigos[1]: 400 is outside -20..20 "
       "(the level's frame)"},
      {"camera size 0", edit("/sizeCamera", 0),
       "levels/w1/002.json: sizeCamera: 0 is outside 0.05..50"},
      {"camera size -3", edit("/sizeCamera", -3),
       "levels/w1/002.json: sizeCamera: -3 is outside 0.05..50"},
      {"camera home with z = 2^31", edit("/camaraInicial", {0, 0, 2147483648.0}),
       "levels/w1/002.json: camaraInicial[2]: 2147483648 is outside -9..9 (the level's frame)"},
      {"slingshot far away", edit("/posicionHonda", {-5000, -3, 0}),
       "levels/w1/002.json: posicionHonda[0]: -5000 is outside -100..100 (the level's frame)"},
      {"collider size 3e38",
       [](const ScratchCopy& c) {
         c.EditData("blocks.json", "/contenedorTipoBloques/0/boxColiderSize", {3e38, 1});
       },
       "blocks.json: contenedorTipoBloques[0].boxColiderSize[0]: 3e+38 is outside 0.05..50"},
      {"collider size 1e38 on an enemy kind",
       [](const ScratchCopy& c) {
         c.EditData("enemies.json", "/contenedorTipoEnemigos/0/boxColiderSize", {1, 1e38});
       },
       "enemies.json: contenedorTipoEnemigos[0].boxColiderSize[1]: 1e+38 is outside 0.05..50"},
      {"a block kind that bounces back faster than it came",
       [](const ScratchCopy& c) {
         c.EditData("blocks.json", "/contenedorTipoBloques/0/bounciness", 1.5);
       },
       "blocks.json: contenedorTipoBloques[0].bounciness: 1.5 is outside 0..1"},
      {"a block kind falling at 40 times gravity",
       [](const ScratchCopy& c) {
         c.EditData("blocks.json", "/contenedorTipoBloques/0/gravityScale", 40);
       },
       "blocks.json: contenedorTipoBloques[0].gravityScale: 40 is outside -2..2"},
      {"circle radius 0 on an enemy kind",
       [](const ScratchCopy& c) {
         c.EditData("enemies.json", "/contenedorTipoEnemigos/0/circleColiderRadius", 0);
       },
       "enemies.json: contenedorTipoEnemigos[0].circleColiderRadius: 0 is outside 0.05..50"},
      {"collider size -1 on a decor kind",
       [](const ScratchCopy& c) {
         c.EditData("decor.json", "/contenedorTipoObjectos/0/boxColiderSize", {-1, 1});
       },
       "decor.json: contenedorTipoObjectos[0].boxColiderSize[0]: -1 is outside 0.05..50"},
      {"a number beyond float",
       [](const ScratchCopy& c) {
         c.EditData("characters.json", "/personajes/0/sizeParticulaInicial", 1e300);
       },
       "characters.json: personajes[0].sizeParticulaInicial: 1e+300 is outside the float range"},
  });
}

TEST_F(HostileContent, HeapsOfPiecesAreRefusedButAPairIsNot) {
  const char* level = "levels/w1/002.json";
  RunCases({
      {"1000 enemies on one spot",
       [=](const ScratchCopy& c) {
         // Every one of these overlaps all the others, yet the message expected is the one about
         // the count.
         c.EditData(level, "/posicionesEnemigos", Repeat(Enemy(3, -4.5), 1000));
       },
       "levels/w1/002.json: posicionesEnemigos: 1000 entries; at most 500"},
      {"three enemies on one spot",
       [=](const ScratchCopy& c) {
         // The enemies are only 0.1 apart, so the first overlaps both others by more than half.
         // That is two such overlaps where one is allowed.
         c.EditData(level, "/posicionesEnemigos",
                    {Enemy(3, -4.5), Enemy(3.1, -4.5), Enemy(3, -4.4)});
       },
       "levels/w1/002.json: posicionesEnemigos[0]: starts in a heap: it overlaps "
       "posicionesEnemigos[1], posicionesEnemigos[2] by more than half; one such overlap is the "
       "most"},
      {"a turned plank across two boxes' centres",
       [=](const ScratchCopy& c) {
         // Turned by 45 degrees, the plank reaches 2 units from (5, -3) along the diagonal; the
         // boxes' centres lie 1.41 units out on that line. Not turned, it would span y
         // -3.25..-2.75 and miss both, so the overlap test has to take rotation into account.
         json plank = Block({5, -3, 0}, {4, 0.5, 1}, 45);
         c.EditData(level, "/posicioneses",
                    {plank, Block({4, -4, 0}, {0.5, 0.5, 1}), Block({6, -2, 0}, {0.5, 0.5, 1})});
       },
       "levels/w1/002.json: posicioneses[0]: starts in a heap: it overlaps posicioneses[1], "
       "posicioneses[2] by more than half; one such overlap is the most"},
  });
  // Two pieces on one spot are pushed apart in the first steps: allowed, as the shipped levels
  // have such pairs; and pieces that only touch are no overlap at all.
  ScratchCopy pair("small", "hostile");
  // The first two overlap only each other, one overlap apiece, and the third stands a full unit
  // away. This copy uses the same folder as the cases above, so it may be made only after RunCases
  // has deleted the last of them.
  pair.EditData(level, "/posicionesEnemigos", {Enemy(3, -4.5), Enemy(3, -4.5), Enemy(4, -4.5)});
  EXPECT_THAT(Checker(pair), ::testing::IsEmpty());
}

TEST_F(HostileContent, PicturesAndSoundsWhoseHeadersLie) {
  std::string flipped;
  RunCases(
      {
          {"69-byte PNG claiming 65535 x 65535",
           [](const ScratchCopy& c) {
             // The claimed size is about 4.29 billion pixels against 4 bytes of data. It has to be
             // refused from the header, before any memory is set aside for the pixels.
             c.WriteAsset("sprites/backgrounds/world2.png",
                          media_bytes::Png(65535, 65535, std::string(4, '\0')));
           },
           "config.json: fondos[1]: sprites/backgrounds/world2.png claims 65535 x 65535 pixels; at "
           "most 8192 x 8192"},
          {"header-only 16384 x 16384 PNG",
           [](const ScratchCopy& c) {
             // The file ends after its header, yet the size is what gets reported: the limit is
             // tested before the absence of picture data matters.
             c.WriteAsset("sprites/grounds/world2.png",
                          media_bytes::PngSignature() + media_bytes::Ihdr(16384, 16384));
           },
           "config.json: suelos[1]: sprites/grounds/world2.png claims 16384 x 16384 pixels; at "
           "most "
           "8192 x 8192"},
          {"PNG with a flipped bit",
           [](const ScratchCopy& c) {
             // Flips one bit of the middle byte, which lies in the IDAT chunk. PNG stores a CRC
             // for each chunk, and a CRC detects any single flipped bit.
             std::string bytes = c.ReadAsset("sprites/ui/level_locked.png");
             bytes[bytes.size() / 2] ^= 0x10;
             c.WriteAsset("sprites/ui/level_locked.png", bytes);
           },
           "config.json: spritesBotones[4]: sprites/ui/level_locked.png chunk IDAT is damaged "
           "(checksum mismatch)"},
          {"100-byte WAV declaring a 4 GiB data chunk",
           [](const ScratchCopy& c) {
             // 44 bytes of header and 56 of sound make the 100 bytes. The declared length is the
             // largest 32-bit number, 4294967295, so it must be compared with what the file really
             // holds before it is used as a size.
             c.WriteAsset("sounds/ui_coin.wav",
                          media_bytes::Wav(1, 1, 22050, 16, 0xFFFFFFFFu, std::string(56, '\0')));
           },
           "config.json: audios[3]: sounds/ui_coin.wav declares 4294967295 bytes of sound; the "
           "file "
           "holds 56 more"},
          {"a 61 s sound",
           [](const ScratchCopy& c) { c.WriteAsset("sounds/ui_pop.wav", media_bytes::PcmWav(61)); },
           "config.json: audios[2]: sounds/ui_pop.wav is 61 s long; at most 60 s"},
      },
      true);
}

// The one thing only the checker does: decode. A picture whose every chunk is whole but whose
// data is not a picture starts the game (it then draws nothing and logs once), and the checker
// refuses it.
TEST_F(HostileContent, TheCheckerDecodesEveryPictureAndSound) {
  // Not run through RunCases, which demands equal lists from both paths: here the checker must
  // give one message and the game none.
  ScratchCopy copy("small", "hostile");
  copy.OwnFolder("sprites");
  copy.WriteAsset("sprites/ui/level_star1.png", media_bytes::Png(64, 64, std::string(300, 'x')));
  std::vector<std::string> checker = Checker(copy);
  ASSERT_EQ(checker.size(), 1u);
  // Only the start is compared, since the reason after the colon is left open.
  EXPECT_THAT(
      checker[0],
      ::testing::StartsWith("config.json: spritesBotones[1]: sprites/ui/level_star1.png cannot be "
                            "decoded: "));
  EXPECT_THAT(GameStart(copy), ::testing::IsEmpty());
}

TEST_F(HostileContent, SpriteSettingsFollowTheSameRules) {
  // Turns a change to the parsed settings into a damage function. It goes through ReadAsset and
  // WriteAsset because sprites.json lies with the pictures, outside the data folder that EditData
  // works on.
  auto settings = [](std::function<void(json&)> change) {
    return [=](const ScratchCopy& c) {
      json j = json::parse(c.ReadAsset("sprites/sprites.json"));
      change(j);
      c.WriteAsset("sprites/sprites.json", j.dump(1));
    };
  };
  RunCases(
      {
          {"truncated",
           [](const ScratchCopy& c) {
             c.WriteAsset("sprites/sprites.json",
                          c.ReadAsset("sprites/sprites.json").substr(0, 100));
           },
           "sprites/sprites.json: malformed JSON near line 3, column 26"},
          {"pixelsPerUnit as a string",
           settings([](json& j) { j["characters/kind0_rest"]["pixelsPerUnit"] = "50"; }),
           "sprites/sprites.json: characters/kind0_rest.pixelsPerUnit: expected a number, found "
           "\"50\""},
          {"negative border", settings([](json& j) { j["ui/hud_strip"]["border"][0] = -5; }),
           "sprites/sprites.json: ui/hud_strip.border[0]: -5 is outside 0..8192"},
          {"border of 3e38", settings([](json& j) { j["ui/hud_strip"]["border"][2] = 3e38; }),
           "sprites/sprites.json: ui/hud_strip.border[2]: expected a whole number, found 3e+38"},
          {"borders wider than the picture", settings([](json& j) {
             // Each border is within 0..8192 on its own. Only their sum, 4000 + 4000 = 8000 across
             // a picture 1200 wide, shows that they cannot fit.
             j["ui/hud_strip"]["border"] = {4000, 0, 4000, 0};
           }),
           "sprites/sprites.json: ui/hud_strip.border: borders of 8000 x 0 pixels do not fit the "
           "picture's 1200 x 120"},
          {"pivot 1e308", settings([](json& j) {
             // Close to the largest double, so it parses as a number, but it cannot be held in a
             // float.
             j["characters/kind0_rest"]["pivot"] = {1e308, 0};
           }),
           "sprites/sprites.json: characters/kind0_rest.pivot[0]: 1e+308 is outside the float "
           "range"},
          {"an entry for no picture", settings([](json& j) { j["nothing/here"] = json::object(); }),
           "sprites/sprites.json: nothing/here: no picture sprites/nothing/here.png"},
          {"a misspelt field", settings([](json& j) {
             // An unknown name has to be an error; if it were skipped, the setting it was meant
             // for would quietly keep its default.
             j["ui/hud_strip"]["pivote"] = {0, 0};
           }),
           "sprites/sprites.json: ui/hud_strip.pivote: unknown field"},
      },
      true);
}

TEST_F(HostileContent, EmptySlotsTheGameReadsMustNameSomething) {
  RunCases({
      {"spritesBotones[4] null",
       [](const ScratchCopy& c) { c.EditData("config.json", "/spritesBotones/4", nullptr); },
       "config.json: spritesBotones[4]: empty level-button face; the menu shows it"},
      {"iconos_volumen.fondos[0] null",
       [](const ScratchCopy& c) {
         // A slot counts as empty both when it is null, as here, and when it is the empty string,
         // as in the next case.
         c.EditData("sequences.json", "/iconos_volumen/fondos/0", nullptr);
       },
       "sequences.json: iconos_volumen.fondos[0]: empty frame"},
      {"an empty explosion frame",
       [](const ScratchCopy& c) { c.EditData("sequences.json", "/explosion_tanque/fondos/2", ""); },
       "sequences.json: explosion_tanque.fondos[2]: empty frame"},
      {"a block kind's impact sound left empty",
       [](const ScratchCopy& c) { c.EditData("config.json", "/audiosEfectos/3", ""); },
       "blocks.json: contenedorTipoBloques[0].audioImpacto: audiosEfectos[3] is empty; this kind "
       "plays it"},
      {"a particle look without its sprite",
       [](const ScratchCopy& c) {
         // Look 7 is one of the puffs, 6..9, which can do without character sprites but not
         // without the sprite their particles are drawn with.
         c.EditData("characters.json", "/personajes/7/spriteExplosion", nullptr);
       },
       "characters.json: personajes[7].spriteExplosion: empty; the particles of this look are "
       "drawn with it"},
      {"the tank's default look empty",
       [](const ScratchCopy& c) {
         // A sequence may leave its default look out in general, but this one is shown again after
         // the explosion, so here it is required.
         c.EditData("sequences.json", "/explosion_tanque/spriteDefault", nullptr);
       },
       "sequences.json: explosion_tanque.spriteDefault: empty; the tank, the fragment and the bomb "
       "show it again after their explosion"},
  });
}

}  // namespace
