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

}  // namespace
