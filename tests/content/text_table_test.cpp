// Tables of shown texts: what makes a table unusable is refused with the key at fault, the
// checker and the game's start refuse a folder whose table lacks a key the game shows, and the
// places of a text are filled in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/content_check.h"
#include "content/text_table.h"
#include "content/texts.h"
#include "content_test_support.h"
#include "platform/core/assets.h"
#include "scenes/game_boot.h"

namespace {
using content_test::ScratchCopy;
using ::testing::ElementsAre;
using Json = nlohmann::json;

Json ShippedTable(Language language) {
  std::ifstream in(std::string(RESORTERA_SOURCE_DIR) + "/assets/data/" + TextTableFile(language));
  return Json::parse(in);
}

TEST(TextTable, EveryShippedTableHoldsEveryTextWithItsPlaces) {
  for (Language language : kLanguages) {
    SCOPED_TRACE(TextTableFile(language));
    TextTable table;
    std::vector<std::string> problems;
    EXPECT_TRUE(ReadTextTable(std::string(RESORTERA_SOURCE_DIR) + "/assets/data", language, table,
                              problems));
    EXPECT_THAT(problems, ::testing::IsEmpty());
    for (size_t i = 0; i < kTextCount; ++i) EXPECT_FALSE(table.texts[i].empty()) << i;
  }
}

TEST(TextTable, AnUnusableTableIsRefusedNamingTheKey) {
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"a key the game shows is missing", [](Json& t) { t["texts"].erase("pausa"); },
       "t.json: texts.pausa: missing"},
      {"a place the game fills in is missing", [](Json& t) { t["texts"]["nivel"] = "Nivel {0}"; },
       "t.json: texts.nivel: lacks {1}"},
      {"a place the game never fills in", [](Json& t) { t["texts"]["pausa"] = "Pausa {0}"; },
       "t.json: texts.pausa: has {0}, a place the game does not fill in"},
      {"an empty text", [](Json& t) { t["texts"]["tienda"] = ""; },
       "t.json: texts.tienda: is empty"},
      {"a number for a text", [](Json& t) { t["texts"]["tienda"] = 3; },
       "t.json: texts.tienda: is 3, not a text"},
      {"a misspelt key", [](Json& t) { t["texts"]["pausaa"] = "Pausa"; },
       "t.json: texts.pausaa: is not a text the game shows"},
      {"no texts at all", [](Json& t) { t.erase("texts"); }, "t.json: texts: missing"},
      {"a text of a whole page", [](Json& t) { t["texts"]["tienda"] = std::string(201, 'a'); },
       "t.json: texts.tienda: is 201 bytes long; at most 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json table = ShippedTable(Language::kSpanish);
    c.damage(table);
    TextTable read;
    std::vector<std::string> problems;
    EXPECT_FALSE(ParseTextTable("t.json", table.dump(), read, problems));
    EXPECT_THAT(problems, ElementsAre(c.problem));
  }
  // A comment field is no key.
  Json commented = ShippedTable(Language::kEnglish);
  commented["texts"]["_note"] = "for translators";
  TextTable read;
  std::vector<std::string> problems;
  EXPECT_TRUE(ParseTextTable("t.json", commented.dump(), read, problems));
  EXPECT_EQ(read[TextId::kPauseTitle], "Paused");
}

TEST(TextTable, TheCheckerAndTheStartRefuseATableThatLacksAKey) {
  ScratchCopy copy("small", "texts");
  Json english = ShippedTable(Language::kEnglish);
  english["texts"].erase("tienda");
  // The copy's table is a link to the shipped one: replace the link, not what it points at.
  copy.Remove("strings_en.json");
  copy.WriteData("strings_en.json", english.dump());
  EXPECT_THAT(CheckContent(copy.root()).problems,
              ElementsAre("strings_en.json: texts.tienda: missing"));
  Assets::SetRoot(copy.root());
  EXPECT_FALSE(LoadGameTexts());
  Texts::Clear();
  Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
}

TEST(TextTable, PlacesAreFilledInWhereverTheLanguagePutsThem) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* shown;
  };
  for (const Case& c :
       {Case{"Nivel {0}-{1}", {"2", "5"}, "Nivel 2-5"},
        Case{"{1} of world {0}", {"3", "7"}, "7 of world 3"}, Case{"+{0}", {"6"}, "+6"},
        Case{"{0}{0}", {"4"}, "44"}, Case{"no {1} given", {"a"}, "no {1} given"},
        Case{"{", {"a"}, "{"}, Case{"ends {0", {"a"}, "ends {0"}}) {
    SCOPED_TRACE(c.pattern);
    const std::string a0 = c.args.size() > 0 ? c.args[0] : "";
    const std::string a1 = c.args.size() > 1 ? c.args[1] : "";
    EXPECT_EQ(c.args.size() > 1 ? FillPlaces(c.pattern, {a0, a1}) : FillPlaces(c.pattern, {a0}),
              c.shown);
  }
}

TEST(TextTable, TheLanguageInUseDecidesWhatIsShownAndLabelsCanTellItChanged) {
  Texts::Clear();
  EXPECT_EQ(Texts::Get(TextId::kShopTitle), "tienda") << "without a table its key shows";
  std::vector<std::string> problems;
  ASSERT_TRUE(LoadTextTables(std::string(RESORTERA_SOURCE_DIR) + "/assets/data", problems));
  EXPECT_EQ(Texts::Get(TextId::kShopTitle), "Tienda");
  const uint32_t before = Texts::revision();
  EXPECT_TRUE(Texts::Use(Language::kEnglish));
  EXPECT_NE(Texts::revision(), before);
  EXPECT_EQ(Texts::Get(TextId::kShopTitle), "Shop");
  EXPECT_EQ(Texts::Format(TextId::kLevelLabel, {"3", "16"}), "Level 3-16");
  const uint32_t english = Texts::revision();
  EXPECT_TRUE(Texts::Use(Language::kEnglish));
  EXPECT_EQ(Texts::revision(), english) << "no change, nothing to rewrite";
  Texts::Clear();
}

}  // namespace
