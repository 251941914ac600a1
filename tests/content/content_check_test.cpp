// The content checker: every problem of a folder in one run, consequences left out, and the
// command's exit code and output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "content/content_check.h"
#include "content_test_support.h"
#include "tests/run_binary.h"

namespace {

using content_test::FixturePath;
using content_test::ScratchCopy;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST(ContentCheck, FindsEveryProblemOfAFolderInOneRun) {
  CheckReport report = CheckContent(FixturePath("many_problems"));
  EXPECT_THAT(
      report.problems,
      UnorderedElementsAre(
          "config.json: fondos[1]: no sprite \"backgrounds/nowhere\"",
          "container.json: ObjectDictonary[4].prefap: no template \"NoSuchTemplate\"",
          "levels/w1/001.json: tipoDePersonajes[2].tipoDePersonaje: 9 is not a character kind "
          "(0..5)",
          "levels/w1/002.json: numeroDeSuelo: 0 is not a background and ground number (1..2)",
          "config.json: costosHabilidades: 4 prices; at least 5 are needed",
          "container.json: ObjectDictonary[1].size: 0 copies; pool key 1 needs at least 1",
          "container.json: ObjectDictonary: pool key 1 is defined 2 times (entries 1, 2)",
          "container.json: ObjectDictonary: pool key 2 is not defined",
          "levels/w1/001.json: tipoDePersonajes: 3 characters; a level needs 4",
          "levels/w1/002.json: posicionesEnemigos: no enemy: the level can be neither won nor "
          "lost",
          "levels/w1/001.json: ultimoNivel: set on level 1 of 3; only the final level may have "
          "it, or winning this one hides the next-level button",
          "levels/w1/002.json: ultimoNivel: set on level 2 of 3; only the final level may have "
          "it, or winning this one hides the next-level button",
          "levels/w1/003.json: ultimoNivel: the final level must have it, or its next-level "
          "button opens a level that does not exist"));
}

TEST(ContentCheck, ValidFixtureAndStarterContentPass) {
  CheckReport small = CheckContent(FixturePath("small"));
  // The streamed message is evaluated only when the expectation fails, so front() is not reached
  // on an empty list.
  EXPECT_TRUE(small.problems.empty()) << small.problems.front();
  EXPECT_EQ(small.levels, 2);
  EXPECT_EQ(small.pieces, 5);
  CheckReport starter = CheckContent(std::string(RESORTERA_SOURCE_DIR) + "/assets");
  EXPECT_TRUE(starter.problems.empty()) << starter.problems.front();
  // A lower bound, unlike the exact fixture counts above, so levels can be added to the starter
  // content without touching this test.
  EXPECT_GE(starter.levels, 6);
}

TEST(ContentCheck, AnUnreadableFileIsReportedOnceWithoutItsConsequences) {
  ScratchCopy copy("small", "unread");
  copy.Remove("blocks.json");
  // ElementsAre with one message also proves the silence: levels name block kinds, but with the
  // list of kinds gone none of those references may be reported as a second problem.
  EXPECT_THAT(CheckContent(copy.root()).problems, ElementsAre("blocks.json: file not found"));
}

// Replaces the first `from` in a data file of the copy with `to`.
void Rewrite(const ScratchCopy& copy, const std::string& file, const std::string& from,
             const std::string& to) {
  std::string path = copy.data() + "/" + file;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  // A failed ASSERT returns from this helper only. The calling test carries on with the file
  // unedited, so its later expectations may fail as well.
  ASSERT_NE(in, nullptr);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
  std::fclose(in);
  size_t at = text.find(from);
  // A fixture that no longer contains the text fails here by name, instead of leaving the test to
  // run on unchanged data.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

TEST(ContentCheck, LimitsOfLooksSoundsAndSequences) {
  ScratchCopy copy("small", "limits");
  // Kind 4 without its eight offsets, a missing fixed sound and a short volume icon list.
  auto rewrite = [&](const std::string& file, const std::string& from, const std::string& to) {
    Rewrite(copy, file, from, to);
  };
  // A key with a leading underscore is read as a comment, so the rename drops the field without an
  // unknown-field error. Only the first match changes, and the expected message shows that it
  // belongs to kind 4.
  rewrite("characters.json", "\"posiciones\"", "\"_posiciones\"");
  // null empties the slot but keeps its place, so later clips keep their indices and the report
  // names index 9.
  rewrite("config.json", "\"fx_explosion\"", "null");
  // The comma goes with the entry so the file stays valid JSON. The list drops from four icons to
  // three.
  rewrite("sequences.json", "\"ui/icon_sound_on\",", "");
  EXPECT_THAT(CheckContent(copy.root()).problems,
              UnorderedElementsAre(
                  "characters.json: personajes[4].posiciones: 0 offsets; ability 4 places 8 "
                  "objects",
                  "config.json: audiosEfectos[9]: the game plays this effect sound; it is missing",
                  "sequences.json: iconos_volumen.fondos: 3 icons; 4 are needed"));
}

// The groups the player hears side by side must stay within 3 dB of one another; the
// explosion (-15.7 LUFS) among the interface sounds (-19) is 3.3 dB louder than they are.
TEST(ContentCheck, ALoudnessGroupSpreadingMoreThanThreeDecibelsIsAProblem) {
  ScratchCopy copy("small", "loudness");
  // The untouched copy must pass first, so the problem found below can only come from the swapped
  // clip.
  EXPECT_THAT(CheckContent(copy.root()).problems, ::testing::IsEmpty());
  Rewrite(copy, "config.json", "\"ui_pop\"", "\"fx_explosion\"");
  EXPECT_THAT(CheckContent(copy.root()).problems,
              ElementsAre(::testing::AllOf(
                  ::testing::StartsWith("config.json: audios: the interface spread 3.3 dB"),
                  ::testing::HasSubstr("to fx_explosion -15.7 LUFS); at most 3 dB"))));
}

// One drag frame of the aiming lays 28 dots: a smaller ring loses the first dots, a larger one
// leaves dots of the frame before on screen.
TEST(ContentCheck, TheDotPoolHoldsExactlyTheDotsOfADragFrame) {
  // One size on each side of 28: 25 copies would lose 3 of a frame's dots, 30 would keep 2 old
  // ones. Both must give the same message, since the rule is equality and not a minimum.
  for (const char* size : {"25", "30"}) {
    SCOPED_TRACE(size);
    // Each pass needs a fresh copy, because after the first edit the text "size": 28 that Rewrite
    // looks for would be gone.
    ScratchCopy copy("small", "dots");
    Rewrite(copy, "container.json", "\"size\": 28", std::string("\"size\": ") + size);
    EXPECT_THAT(CheckContent(copy.root()).problems,
                ElementsAre(std::string("container.json: ObjectDictonary[4].size: ") + size +
                            " copies; the trajectory dots need exactly 28, the dots one drag "
                            "frame lays"));
  }
}

// Kinds that move their own way are held to what makes them work: a bouncy kind must outlast
// a bounce, and a rising one must be free to rise.
TEST(ContentCheck, BouncyAndRisingKindsCanDoWhatTheyAreFor) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, nlohmann::json>> edits;  // blocks.json pointer, value
    std::vector<std::string> problems;
  } cases[] = {
      {"a bouncy kind that outlasts a bounce", {{"/contenedorTipoBloques/0/bounciness", 0.8}}, {}},
      {"a bouncy kind that breaks on any contact",
       {{"/contenedorTipoBloques/1/bounciness", 0.8}},
       {"blocks.json: contenedorTipoBloques[1].bounciness: bounces nothing: every contact fast "
        "enough to bounce breaks a kind whose velociad is 0"}},
      {"a rising kind placed kinematic",
       {{"/contenedorTipoBloques/1/gravityScale", -0.5}},
       {"levels/w1/001.json: posicioneses[0].isKinematic: kind 1 rises when nothing holds it "
        "down, but a kinematic block never moves"}},
      {"a kind that falls faster, placed kinematic",
       {{"/contenedorTipoBloques/1/gravityScale", 2}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchCopy copy("small", "motion");
    for (const auto& [pointer, value] : c.edits) copy.EditData("blocks.json", pointer, value);
    EXPECT_EQ(CheckContent(copy.root()).problems, c.problems);
  }
}

TEST(ContentCheckCommand, ExitCodeAndOutput) {
  auto [okCode, okOut] = RunResortera("--check-content --assets " + FixturePath("small"));
  EXPECT_EQ(okCode, 0);
  EXPECT_EQ(okOut, "content ok: 2 levels, 5 pieces, 144 sprites, 35 clips\n");
  auto [badCode, badOut] = RunResortera("--check-content --assets " + FixturePath("many_problems"));
  EXPECT_EQ(badCode, 1);
  EXPECT_THAT(badOut, ::testing::HasSubstr("config.json: costosHabilidades: 4 prices"));
  EXPECT_THAT(badOut, ::testing::HasSubstr("13 problem(s) in "));
}

// The start refuses what the checker refuses in every file but the levels, and a level file
// is refused with the checker's messages when that level is opened; the other levels do not
// stop a start.
TEST(ContentCheckCommand, TheGameRefusesWhatTheCheckerRefusesWithTheSameMessages) {
  const std::string levelLine =
      "levels/w1/002.json: posicioneses[3].tipoDeBloque: 9 is not a block kind (0..1)";
  // A rule across files: the checker always refused it, the game used to start.
  const std::string containerLine =
      "container.json: ObjectDictonary[0].size: -5 copies; pool key 0 needs at least 1";
  ScratchCopy levelOnly("small", "start_level");
  levelOnly.Replace("levels/w1/002.json", "out_of_range.json");
  ScratchCopy both("small", "start_both");
  both.Replace("levels/w1/002.json", "out_of_range.json");
  both.EditData("container.json", "/ObjectDictonary/0/size", -5);
  // A text table is content too: its problem joins the same refusal.
  const std::string textLine = "strings_en.json: texts.tienda: missing";
  ScratchCopy withTexts("small", "start_texts");
  withTexts.EditData("container.json", "/ObjectDictonary/0/size", -5);
  {
    std::ifstream in(withTexts.data() + "/strings_en.json");
    nlohmann::json table = nlohmann::json::parse(in);
    table["texts"].erase("tienda");
    withTexts.Remove("strings_en.json");  // a link to the shipped table
    withTexts.WriteData("strings_en.json", table.dump());
  }

  auto [checkCode, checkOut] = RunResortera("--check-content --assets " + both.root());
  EXPECT_EQ(checkCode, 1);
  EXPECT_THAT(checkOut, ::testing::HasSubstr(levelLine + "\n"));
  EXPECT_THAT(checkOut, ::testing::HasSubstr(containerLine + "\n"));
  EXPECT_THAT(checkOut, ::testing::HasSubstr("2 problem(s) in "));

  struct Case {
    const ScratchCopy& copy;
    std::string args;
    int code;
    std::vector<std::string> lines;  // the problems the refusal lists, all of them
  };
  const Case cases[] = {
      {both, "", 1, {containerLine}},
      {both, "--level 2", 1, {containerLine}},
      {levelOnly, "", 0, {}},
      {levelOnly, "--level 1", 0, {}},
      {levelOnly, "--level 2", 1, {levelLine}},
      {withTexts, "", 1, {containerLine, textLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " on " + c.copy.root());
    auto [code, out] =
        RunResortera("--headless --frames 1 " + c.args + " --assets " + c.copy.root());
    EXPECT_EQ(code, c.code) << out;
    for (const std::string& line : c.lines) EXPECT_THAT(out, ::testing::HasSubstr(line + "\n"));
    if (c.code != 0) {
      EXPECT_THAT(out, ::testing::HasSubstr("has " + std::to_string(c.lines.size()) +
                                            " problem(s); not starting"));
    }
    if (std::find(c.lines.begin(), c.lines.end(), levelLine) == c.lines.end()) {
      EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr(levelLine)));
    }
  }
}

}  // namespace
