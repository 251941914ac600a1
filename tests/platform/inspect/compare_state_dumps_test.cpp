// scripts/compare-state-dumps.py: which differences between two dumps it reports, what
// --skip-hidden-rects leaves out, and its exit status (0 same, 1 different, 2 misused).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/run_binary.h"

namespace {

using nlohmann::json;

// A small dump: a scene name and two objects, the second with a widget rectangle.
json BaseDump() {
  return json{
      {"scene", "Juego"},
      {"frame", 12},
      {"objects",
       json::array({json{{"id", 1}, {"name", "Suelo"}, {"active", true}},
                    json{{"id", 2},
                         {"name", "Hud"},
                         {"active", false},
                         {"components", {{"RectTransform", {{"screenRect", {0, 0, 10, 10}}}}}}}})}};
}

std::string WriteDump(const std::string& name, const json& dump) {
  const std::string path = ScratchPath(name);
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return path;
  std::fputs(dump.dump().c_str(), f);
  std::fclose(f);
  return path;
}

void Keep(json&) {}
void MoveRect(json& d) {
  d["objects"][1]["components"]["RectTransform"]["screenRect"][0] = 5;
}

std::pair<int, std::string> Compare(const json& a, const json& b, const std::string& flags) {
  const std::string pathA = WriteDump("compare_a.json", a);
  const std::string pathB = WriteDump("compare_b.json", b);
  auto result = RunCommand("python3 " RESORTERA_SOURCE_DIR "/scripts/compare-state-dumps.py " +
                           flags + " " + pathA + " " + pathB);
  std::remove(pathA.c_str());
  std::remove(pathB.c_str());
  return result;
}

TEST(CompareStateDumps, ReportsEachKindOfDifferenceAndExitsOnWhetherThereIsOne) {
  struct Case {
    const char* name;
    void (*both)(json&);    // applied to both dumps
    void (*change)(json&);  // then to the second one
    const char* flags;
    const char* said;  // a line the report must hold ("" when the dumps agree)
    int differences;
  } cases[] = {
      {"the same dump", Keep, Keep, "", "", 0},
      {"a top-level field", Keep, [](json& d) { d["frame"] = 13; }, "", "frame: 12 != 13", 1},
      {"a field only one has", Keep, [](json& d) { d["extra"] = 1; }, "", "extra: None != 1", 1},
      {"an object fewer", Keep, [](json& d) { d["objects"].erase(1); }, "", "objects: 2 != 1", 1},
      {"an object's field", Keep, [](json& d) { d["objects"][0]["name"] = "Cielo"; }, "",
       "object 1 'Suelo' (active): name", 1},
      {"a hidden widget's rectangle", Keep, MoveRect, "", "object 2 'Hud' (hidden): components", 1},
      {"a hidden widget's rectangle, skipped", Keep, MoveRect, "--skip-hidden-rects", "", 0},
      {"a shown widget's rectangle is never skipped",
       [](json& d) { d["objects"][1]["active"] = true; }, MoveRect, "--skip-hidden-rects",
       "object 2 'Hud' (active): components", 1},
      {"an object that does not say is shown", [](json& d) { d["objects"][1].erase("active"); },
       MoveRect, "--skip-hidden-rects", "object 2 'Hud' (active): components", 1},
      {"two top-level fields and an object fewer", Keep,
       [](json& d) {
         d["frame"] = 1;
         d["scene"] = "Menu";
         d["objects"].erase(0);
       },
       "", "objects: 2 != 1", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json dump = BaseDump();
    c.both(dump);
    json other = dump;
    c.change(other);
    const auto [code, out] = Compare(dump, other, c.flags);
    EXPECT_EQ(code, c.differences ? 1 : 0) << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    const std::string total =
        c.differences ? std::to_string(c.differences) + " difference(s)\n" : "same\n";
    EXPECT_TRUE(out.size() >= total.size() && out.ends_with(total)) << out;
  }
}

// Every difference is counted; the objects that differ are named up to twenty, so a dump of a
// different scene does not flood the terminal.
TEST(CompareStateDumps, CountsEveryDifferenceAndNamesTheFirstTwentyObjects) {
  json dump{{"objects", json::array()}};
  for (int id = 1; id <= 25; ++id)
    dump["objects"].push_back({{"id", id}, {"name", "Bloque"}, {"active", true}});
  json other = dump;
  for (json& object : other["objects"]) object["name"] = "Tanque";
  const auto [code, out] = Compare(dump, other, "");
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("25 difference(s)"), std::string::npos) << out;
  const std::string lines = "\n" + out;
  size_t named = 0;
  for (size_t at = lines.find("\nobject "); at != std::string::npos;
       at = lines.find("\nobject ", at + 1))
    ++named;
  EXPECT_EQ(named, 20u) << out;
  EXPECT_NE(out.find("object 20 'Bloque'"), std::string::npos) << out;
}

TEST(CompareStateDumps, AnythingButTwoFilesIsAMisuse) {
  for (const char* args : {"", "only_one.json", "a.json b.json c.json"}) {
    SCOPED_TRACE(args);
    const auto [code, out] = RunCommand(
        std::string("python3 " RESORTERA_SOURCE_DIR "/scripts/compare-state-dumps.py ") + args);
    EXPECT_EQ(code, 2) << out;
  }
}

}  // namespace
