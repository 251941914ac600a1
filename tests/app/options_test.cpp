// The option table: every option the usage lists is one the parser takes, with the value the
// usage names; each sets what it says; a flag takes no value and an option with a value
// refuses to end the line; and nothing the usage does not list is taken.
#include "app/options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses the words of `line` (after a program name).
std::optional<Options> Parse(const std::vector<std::string>& words, std::string& error) {
  std::vector<std::string> args = {"resortera"};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// The "  --name VALUE" entries of the usage's option list.
std::map<std::string, std::string> ListedOptions() {
  std::map<std::string, std::string> out;
  std::istringstream usage(UsageText());
  for (std::string line; std::getline(usage, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    std::istringstream words(line);
    std::string name, value;
    words >> name >> value;
    // A value is in capitals (or a form like WxH); a word of help is not.
    const bool isValue = !value.empty() && !std::islower(static_cast<unsigned char>(value[0]));
    out[name] = isValue ? value : "";
  }
  return out;
}

TEST(Options, EveryListedOptionIsTakenWithTheValueItNames) {
  // A value of the right form for each value name the usage uses.
  const std::map<std::string, std::string> sample = {{"N", "3"},
                                                     {"SECONDS", "0.5"},
                                                     {"S", "4"},
                                                     {"DIR", "/tmp"},
                                                     {"FILE", "/tmp/out"},
                                                     {"WxH", "800x600"},
                                                     {"X,Y[,VX,VY][@T]", "1,2"}};
  const std::map<std::string, std::string> listed = ListedOptions();
  ASSERT_GE(listed.size(), 20u) << UsageText();
  for (const auto& [name, value] : listed) {
    SCOPED_TRACE(name);
    std::string error;
    if (value.empty()) {
      EXPECT_TRUE(Parse({name}, error)) << error;
      continue;
    }
    ASSERT_EQ(sample.count(value), 1u) << "no sample for " << value;
    EXPECT_TRUE(Parse({name, sample.at(value)}, error)) << error;
    EXPECT_FALSE(Parse({name}, error));
    EXPECT_EQ(error, name + " needs a value");
  }
  std::string error;
  EXPECT_FALSE(Parse({"--frobnicate"}, error));
  EXPECT_EQ(error, "unknown option --frobnicate");
  EXPECT_FALSE(Parse({"--headles"}, error));
  EXPECT_TRUE(Parse({"-h"}, error)->help);
}

TEST(Options, EachOptionSetsWhatItSays) {
  std::string error;
  const std::optional<Options> o = Parse({"--frames",
                                          "7",
                                          "--dt",
                                          "0.25",
                                          "--seed",
                                          "11",
                                          "--level",
                                          "5",
                                          "--assets",
                                          "A",
                                          "--data-dir",
                                          "D",
                                          "--dump-state",
                                          "S.json",
                                          "--screenshot",
                                          "P.png",
                                          "--window",
                                          "800x600",
                                          "--fps",
                                          "30",
                                          "--drop",
                                          "1,2,3,4@5",
                                          "--script",
                                          "s.json",
                                          "--hash",
                                          "--fullscreen",
                                          "--check-content",
                                          "--version",
                                          "--manual-page",
                                          "--help"},
                                         error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 7);
  EXPECT_FLOAT_EQ(o->dt, 0.25f);
  EXPECT_EQ(o->seed, 11u);
  EXPECT_EQ(o->level, 5);
  EXPECT_EQ(o->assetsDir, "A");
  EXPECT_EQ(o->dataDir, "D");
  EXPECT_EQ(o->dumpState, "S.json");
  EXPECT_EQ(o->screenshot, "P.png");
  EXPECT_EQ(o->windowWidth, 800);
  EXPECT_EQ(o->windowHeight, 600);
  EXPECT_TRUE(o->windowGiven);
  EXPECT_EQ(o->fps, 30);
  ASSERT_EQ(o->drops.size(), 1u);
  EXPECT_FLOAT_EQ(o->drops[0].time, 5);
  EXPECT_FLOAT_EQ(o->drops[0].velocity.y, 4);
  EXPECT_EQ(o->script, "s.json");
  EXPECT_TRUE(o->hash && o->fullscreen && o->checkContent && o->version && o->manualPage &&
              o->help);
  EXPECT_FALSE(o->headless);

  const std::optional<Options> replay = Parse({"--headless", "--replay", "x.json"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_TRUE(replay->headless);
  EXPECT_EQ(replay->replay, "x.json");
  EXPECT_EQ(replay->frames, -1) << "a replay runs to its end";
  EXPECT_EQ(Parse({"--headless"}, error)->frames, 600);
  EXPECT_EQ(Parse({"--record", "r.json"}, error)->record, "r.json");
}

// Each value is taken at its limits and refused, with the reason naming the option, just past
// them or when it is not a value of its kind.
TEST(Options, ValuesAreTakenUpToTheirLimitsAndRefusedPastThem) {
  struct Case {
    const char* option;
    const char* value;
    bool taken;
  } cases[] = {
      {"--frames", "1", true},
      {"--frames", "100000000", true},
      {"--frames", "0", false},
      {"--frames", "100000001", false},
      {"--frames", "5x", false},
      {"--frames", "", false},
      {"--dt", "1", true},
      {"--dt", "0.001", true},
      {"--dt", "0", false},
      {"--dt", "-0.1", false},
      {"--dt", "1.01", false},
      {"--dt", "nan", false},
      {"--seed", "0", true},
      {"--seed", "2147483647", true},
      {"--seed", "-1", false},
      {"--seed", "2147483648", false},
      {"--level", "1", true},
      {"--level", "100000", true},
      {"--level", "0", false},
      {"--level", "100001", false},
      {"--fps", "1", true},
      {"--fps", "1000", true},
      {"--fps", "0", false},
      {"--fps", "1001", false},
      {"--window", "160x120", true},
      {"--window", "8192x4608", true},
      {"--window", "159x120", false},
      {"--window", "160x119", false},
      {"--window", "8192x4609", false},
      {"--window", "8193x120", false},
      {"--window", "800", false},
      {"--data-dir", "", false},
      {"--drop", "1,2", true},
      {"--drop", "1,2,3,4", true},
      {"--drop", "1,2@0", true},
      {"--drop", "1", false},
      {"--drop", "1,2,3", false},
      {"--drop", "1,2@-1", false},
      {"--drop", "1,2@", false},
      {"--drop", "1,y", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
    std::string error;
    const std::optional<Options> o = Parse({c.option, c.value}, error);
    EXPECT_EQ(o.has_value(), c.taken) << error;
    if (!c.taken) {
      EXPECT_EQ(error.rfind(c.option, 0), 0u) << error;
    }
  }
}

// What a value sets when it is taken: the window's sides and every part of a drop.
TEST(Options, AWindowAndADropAreReadPartByPart) {
  std::string error;
  const std::optional<Options> o =
      Parse({"--window", "640x360", "--drop", "1.5,-2", "--drop", "3,4,-5,6@0.5"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->windowWidth, 640);
  EXPECT_EQ(o->windowHeight, 360);
  ASSERT_EQ(o->drops.size(), 2u);
  const struct {
    float x, y, vx, vy, time;
  } expected[] = {{1.5f, -2, 0, 0, 3}, {3, 4, -5, 6, 0.5f}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const DropRequest& d = o->drops[i];
    EXPECT_FLOAT_EQ(d.position.x, expected[i].x);
    EXPECT_FLOAT_EQ(d.position.y, expected[i].y);
    EXPECT_FLOAT_EQ(d.velocity.x, expected[i].vx);
    EXPECT_FLOAT_EQ(d.velocity.y, expected[i].vy);
    EXPECT_FLOAT_EQ(d.time, expected[i].time);
  }
}

// Options that cannot go together are refused, with the reason.
TEST(Options, OptionsThatContradictEachOtherAreRefused) {
  struct Case {
    std::vector<std::string> words;
    const char* reason;
  } cases[] = {
      {{"--script", "s.json", "--replay", "r.json"}, "--script and --replay cannot be used"},
      {{"--replay", "r.json", "--level", "2"}, "--replay takes the level, seed and window"},
      {{"--replay", "r.json", "--seed", "3"}, "--replay takes the level, seed and window"},
      {{"--replay", "r.json", "--window", "800x600"}, "--replay takes the level, seed and window"},
      {{"--record", "r.json", "--drop", "1,2"}, "--record cannot keep --drop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::string error;
    EXPECT_FALSE(Parse(c.words, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Each alone is taken.
  std::string error;
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"--replay", "r.json", "--frames", "5"}, {"--record", "r.json", "--level", "2"}})
    EXPECT_TRUE(Parse(words, error)) << error;
}

}  // namespace
