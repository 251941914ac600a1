// Loading errors: each names the file, the field path with its index, and what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_loader.h"
#include "content_test_support.h"
#include "platform/formats/json_reader.h"

namespace {

using content_test::FakeResolver;
using content_test::ScratchCopy;
using ::testing::ElementsAre;

std::vector<std::string> LoadWithLevel2(const std::string& brokenFile) {
  ScratchCopy copy("small", "errors");
  copy.Replace("levels/w1/002.json", brokenFile);
  FakeResolver fake;
  return LoadContent(copy.data(), fake.Make()).errors;
}

// The place is where the parser gave up: the end of the first token that cannot follow.
TEST(ContentErrors, MalformedFileGivesLineAndColumn) {
  EXPECT_THAT(LoadWithLevel2("malformed.json"),
              ElementsAre("levels/w1/002.json: malformed JSON near line 4, column 52"));
}

TEST(ContentErrors, MissingFieldNamesItsPath) {
  EXPECT_THAT(LoadWithLevel2("missing_field.json"),
              ElementsAre("levels/w1/002.json: posicionesEnemigos[0].tipoDeEnemigo: missing"));
}

TEST(ContentErrors, OutOfRangeIndexNamesTheKindsThatExist) {
  EXPECT_THAT(LoadWithLevel2("out_of_range.json"),
              ElementsAre("levels/w1/002.json: posicioneses[3].tipoDeBloque: 9 is not a block "
                          "kind (0..1)"));
}

TEST(ContentErrors, MissingFileAndUnresolvedNames) {
  ScratchCopy copy("small", "names");
  copy.Remove("levels/w1/002.json");
  FakeResolver fake;
  ContentResolver r = fake.Make();
  // Names the engine does not know are reported where they are written.
  r.sprite = [&](const std::string& n, std::string&) {
    return n == "backgrounds/world2" ? nullptr : &fake.Sprite(n);
  };
  r.plantilla = [&](const std::string& n) {
    return n == "Trayectoria" ? nullptr : &fake.Plantilla(n);
  };
  LoadResult result = LoadContent(copy.data(), r);
  EXPECT_THAT(result.errors,
              ElementsAre("config.json: fondos[1]: no sprite \"backgrounds/world2\"",
                          "container.json: ObjectDictonary[4].prefap: no template \"Trayectoria\"",
                          "levels/w1/002.json: file not found"));
  EXPECT_EQ(result.unreadFiles.count("levels/w1/002.json"), 1u);
  // The container keeps its level count even though one file is unreadable.
  EXPECT_EQ(result.content->container.niveles.size(), 2u);
}

// Field-level checks of the reader, one case per kind of fault.
struct FieldCase {
  const char* json;
  const char* expected;
};

TEST(ContentErrors, FieldReadersReportTypeRangeAndUnknownFields) {
  const FieldCase cases[] = {
      {R"({"n": "7"})", "t.json: n: expected a whole number, found \"7\""},
      {R"({"n": 2.5})", "t.json: n: expected a whole number, found 2.5"},
      {R"({"n": 4294967296})", "t.json: n: 4294967296 is outside the 32-bit range"},
      {R"({"n": 1, "f": true})", "t.json: f: expected a number, found true"},
      {R"({"n": 1, "f": 1e300})", "t.json: f: 1e+300 is outside the float range"},
      {R"({"n": 1, "v": [1, 2]})", "t.json: v: expected [x, y, z], found a list of 2 values"},
      {R"({"n": 1, "v": [1, "a", 3]})", "t.json: v[1]: expected a number, found \"a\""},
      {R"({"n": 1, "c": [1, 2, 300, 4]})", "t.json: c[2]: 300 is not a colour channel (0..255)"},
      {R"({"n": 1, "s": "../../etc/passwd"})",
       "t.json: s: \"../../etc/passwd\" is not a valid name (letters, digits, _ - . /, no ..)"},
      {R"({"n": 1, "s": "/abs"})",
       "t.json: s: \"/abs\" is not a valid name (letters, digits, _ - . /, no ..)"},
      {R"({"n": 1, "tipoDeBloqe": 3})", "t.json: tipoDeBloqe: unknown field"},
  };
  for (const FieldCase& c : cases) {
    std::vector<std::string> errors;
    json_reader::JsonFile file("t.json", errors);
    ASSERT_TRUE(file.Parse(c.json)) << c.json;
    {
      json_reader::ObjectReader o(file, file.root(), "");
      int32_t n = 0;
      float f = 0;
      Vector3 v;
      Color32 col;
      o.Int("n", n);
      o.Float("f", f, false);
      o.Vec3("v", v, false);
      o.Color("c", col, false);
      if (const auto* s = o.Get("s", false)) {
        std::optional<std::string> name;
        json_reader::ReadName(file, *s, "s", name);
        EXPECT_FALSE(name.has_value()) << c.json;
      }
      o.Get("_comment", false);
    }
    EXPECT_THAT(errors, ElementsAre(c.expected)) << c.json;
  }
}

TEST(ContentErrors, CommentFieldsAndNullNamesAreAccepted) {
  std::vector<std::string> errors;
  json_reader::JsonFile file("t.json", errors);
  ASSERT_TRUE(file.Parse(R"({"_note": "free text", "s": null, "e": ""})"));
  {
    json_reader::ObjectReader o(file, file.root(), "");
    for (const char* key : {"s", "e"}) {
      std::optional<std::string> name{"x"};
      ASSERT_TRUE(json_reader::ReadName(file, *o.Get(key), key, name));
      EXPECT_FALSE(name.has_value());
    }
  }
  EXPECT_TRUE(errors.empty());
}

// The reader builds the value in the same pass that finds repeated keys: each repeat is named by
// its full path, the last value written is the one kept, and a malformed file still stops with
// its place after the repeats met before it.
struct ParseCase {
  const char* json;
  bool parses;
  std::vector<std::string> expected;
  const char* kept;  // the value read, as dumped; "" to skip
};

TEST(ContentErrors, ParsingNamesEveryRepeatedKeyAndKeepsTheLastValue) {
  const ParseCase cases[] = {
      {R"({"a": 1, "a": 2})", true, {"t.json: a: given twice"}, R"({"a":2})"},
      {R"({"l": [{"x": 1}, {"x": 2, "y": 0, "x": [3]}]})",
       true,
       {"t.json: l[1].x: given twice"},
       R"({"l":[{"x":1},{"x":[3],"y":0}]})"},
      {R"({"o": {"p": {"k": {"z": 0}, "k": 1}}, "o": 5})",
       true,
       {"t.json: o.p.k: given twice", "t.json: o: given twice"},
       R"({"o":5})"},
      {R"([[1], [2, {"k": 0, "k": 1, "k": 2}]])",
       true,
       {"t.json: [1][1].k: given twice", "t.json: [1][1].k: given twice"},
       R"([[1],[2,{"k":2}]])"},
      {"{\"a\": 1,\n \"a\": 2,\n }",
       false,
       {"t.json: a: given twice", "t.json: malformed JSON near line 3, column 2"},
       "null"},
      {R"({"a": [1, {"b": }]})", false, {"t.json: malformed JSON near line 1, column 17"}, "null"},
  };
  for (const ParseCase& c : cases) {
    std::vector<std::string> errors;
    json_reader::JsonFile file("t.json", errors);
    EXPECT_EQ(file.Parse(c.json), c.parses) << c.json;
    EXPECT_EQ(errors, c.expected) << c.json;
    EXPECT_EQ(file.root().dump(), c.kept) << c.json;
  }
}

// Without repeats the value read is the library's own, type for type.
TEST(ContentErrors, ParsedValueEqualsTheLibrarysParse) {
  const char* texts[] = {
      R"({"i": -3, "u": 18446744073709551615, "f": 2.50, "e": -1e-7, "z": 0, "nz": -0.0})",
      R"({"s": "a\"b\\c\u00e9\n", "t": true, "n": null, "empty": {}, "none": []})",
      R"([1, [2, [3, {"deep": [{"x": [4.5, -6]}]}]], "end"])",
      R"("just a string")",
      "  42  ",
  };
  for (const char* text : texts) {
    std::vector<std::string> errors;
    json_reader::JsonFile file("t.json", errors);
    ASSERT_TRUE(file.Parse(text)) << text;
    EXPECT_TRUE(errors.empty()) << text;
    EXPECT_EQ(file.root().dump(), json_reader::Json::parse(text).dump()) << text;
    EXPECT_EQ(file.root().type(), json_reader::Json::parse(text).type()) << text;
  }
}

}  // namespace
