// Level files read as their levels are opened: loading reads none, and the first opening of a
// level reads its file and holds it to every rule it meets when all levels are read, with the
// same messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "content/content_loader.h"
#include "content_test_support.h"

namespace {

using content_test::FakeResolver;
using content_test::ScratchCopy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr char kLevel1[] = "levels/w1/001.json";
constexpr char kLevel2[] = "levels/w1/002.json";

// The problems a load of every level gives about `file`.
std::vector<std::string> FullLoadLinesOf(const ScratchCopy& copy, const std::string& file) {
  FakeResolver fake;
  std::vector<std::string> lines;
  for (const std::string& e : LoadContent(copy.data(), fake.Make()).errors)
    if (e.rfind(file + ": ", 0) == 0) lines.push_back(e);
  return lines;
}

TEST(LevelsReadOnOpening, LoadingReadsNoLevelFile) {
  ScratchCopy copy("small", "open_none");
  copy.Remove(kLevel1);
  copy.Replace(kLevel2, "malformed.json");
  FakeResolver fake;
  LoadResult loaded = LoadContent(copy.data(), fake.Make(), LevelReading::kOnOpening);
  EXPECT_THAT(loaded.errors, IsEmpty());
  EXPECT_THAT(loaded.content->container.niveles, ElementsAre(nullptr, nullptr));
  EXPECT_THAT(loaded.content->levelFiles, ElementsAre(kLevel1, kLevel2));
}

// Each damage, done to one level of the two, is refused at that level's opening with exactly
// the lines a full load gives about the file; its slot stays empty and the other level opens.
TEST(LevelsReadOnOpening, AnOpeningGivesTheMessagesOfAFullLoad) {
  struct Case {
    const char* what;
    int level;
    std::function<void(const ScratchCopy&)> damage;
  };
  const Case cases[] = {
      {"an index out of range", 2,
       [](const ScratchCopy& c) { c.Replace(kLevel2, "out_of_range.json"); }},
      {"not JSON", 1, [](const ScratchCopy& c) { c.Replace(kLevel1, "malformed.json"); }},
      {"no file", 1, [](const ScratchCopy& c) { c.Remove(kLevel1); }},
      {"a list at the top", 2, [](const ScratchCopy& c) { c.WriteData(kLevel2, "[1, 2]"); }},
      {"a missing field", 1,
       [](const ScratchCopy& c) { c.Replace(kLevel1, "missing_field.json"); }},
      {"an unknown template", 2,
       [](const ScratchCopy& c) { c.EditData(kLevel2, "/prefapSpriteShape", "missing/terrain"); }},
      {"three characters", 1,
       [](const ScratchCopy& c) {
         std::ifstream in(c.data() + "/" + kLevel1);
         nlohmann::json level = nlohmann::json::parse(in);
         nlohmann::json& queue = level["tipoDePersonajes"];
         queue.erase(queue.begin() + 3, queue.end());
         c.WriteData(kLevel1, level.dump());
       }},
      {"ultimoNivel before the end", 1,
       [](const ScratchCopy& c) { c.EditData(kLevel1, "/ultimoNivel", true); }},
      {"the final level without ultimoNivel", 2,
       [](const ScratchCopy& c) { c.EditData(kLevel2, "/ultimoNivel", false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchCopy copy("small", "open_lines");
    c.damage(copy);
    const std::string file = c.level == 1 ? kLevel1 : kLevel2;
    const std::vector<std::string> expected = FullLoadLinesOf(copy, file);
    ASSERT_THAT(expected, ::testing::Not(IsEmpty())) << "the damage is a problem";
    FakeResolver fake;
    LoadResult loaded = LoadContent(copy.data(), fake.Make(), LevelReading::kOnOpening);
    ASSERT_THAT(loaded.errors, IsEmpty());
    GameContent& content = *loaded.content;
    EXPECT_EQ(OpenLevel(content, c.level), expected);
    EXPECT_EQ(content.container.niveles[static_cast<size_t>(c.level - 1)], nullptr);
    const int other = 3 - c.level;
    EXPECT_THAT(OpenLevel(content, other), IsEmpty());
    EXPECT_NE(content.container.niveles[static_cast<size_t>(other - 1)], nullptr);
  }
}

TEST(LevelsReadOnOpening, AnOpenedLevelHoldsWhatAFullLoadReads) {
  ScratchCopy copy("small", "open_same");
  FakeResolver fake;
  LoadResult all = LoadContent(copy.data(), fake.Make());
  LoadResult lazy = LoadContent(copy.data(), fake.Make(), LevelReading::kOnOpening);
  ASSERT_THAT(all.errors, IsEmpty());
  for (int n : {2, 1}) {
    SCOPED_TRACE(n);
    ASSERT_THAT(OpenLevel(*lazy.content, n), IsEmpty());
    const NivelesSo& read = *lazy.content->container.niveles[static_cast<size_t>(n - 1)];
    const NivelesSo& expected = *all.content->container.niveles[static_cast<size_t>(n - 1)];
    EXPECT_EQ(read.posicioneses.size(), expected.posicioneses.size());
    EXPECT_EQ(read.posicionesEnemigos.size(), expected.posicionesEnemigos.size());
    EXPECT_EQ(read.posicionHonda.x, expected.posicionHonda.x);
    EXPECT_EQ(read.numeroDeSuelo, expected.numeroDeSuelo);
    EXPECT_EQ(read.ultimoNivel, expected.ultimoNivel);
    EXPECT_EQ(read.prefapSpriteShape, expected.prefapSpriteShape);
  }
}

// The file is read on the first opening only: what it gave then, good or bad, is the answer
// for the rest of the session.
TEST(LevelsReadOnOpening, AFileIsReadOnlyOnItsFirstOpening) {
  ScratchCopy copy("small", "open_once");
  copy.Replace(kLevel2, "out_of_range.json");
  FakeResolver fake;
  LoadResult loaded = LoadContent(copy.data(), fake.Make(), LevelReading::kOnOpening);
  GameContent& content = *loaded.content;
  ASSERT_THAT(OpenLevel(content, 1), IsEmpty());
  const NivelesSo* first = content.container.niveles[0];
  const std::vector<std::string> refused = OpenLevel(content, 2);
  ASSERT_THAT(refused, SizeIs(1));
  copy.Remove(kLevel1);
  copy.Remove(kLevel2);
  EXPECT_THAT(OpenLevel(content, 1), IsEmpty());
  EXPECT_EQ(content.container.niveles[0], first);
  EXPECT_EQ(OpenLevel(content, 2), refused);
}

TEST(LevelsReadOnOpening, ANumberOutsideTheListIsOneProblem) {
  ScratchCopy copy("small", "open_range");
  FakeResolver fake;
  LoadResult loaded = LoadContent(copy.data(), fake.Make(), LevelReading::kOnOpening);
  for (int n : {0, -1, 3, 1 << 30}) {
    SCOPED_TRACE(n);
    EXPECT_THAT(OpenLevel(*loaded.content, n),
                ElementsAre("container.json: niveles: there is no level " + std::to_string(n) +
                            " (2 levels)"));
  }
  EXPECT_THAT(loaded.content->container.niveles, ElementsAre(nullptr, nullptr));
  // Content made in memory, with no files behind it, opens what it holds and nothing more.
  GameContent made;
  NivelesSo nivel;
  made.container.niveles = {&nivel, nullptr};
  EXPECT_THAT(OpenLevel(made, 1), IsEmpty());
  EXPECT_THAT(OpenLevel(made, 2), ElementsAre("container.json: niveles[1]: no level file to read"));
}

}  // namespace
