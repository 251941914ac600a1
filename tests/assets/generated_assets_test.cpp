// Checks the committed output of tools/asset_gen against its own asset list: every
// listed file exists with the listed size, the sound tables match config.json and cover every
// index the game plays, the WAV files are in the format the mixer expects, clean at their ends
// and levelled per loudness group, and sprites.json only describes sprites that exist.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/loudness.h"
#include "platform/audio/wav_samples.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(RESORTERA_SOURCE_DIR) / "assets";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The trimmed cells of every Markdown table row ("| a | b |") in text.
std::vector<std::vector<std::string>> TableRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] != '|') continue;
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(start + 1));
    for (std::string cell; std::getline(parts, cell, '|');) {
      size_t a = cell.find_first_not_of(" \t"), b = cell.find_last_not_of(" \t\r");
      cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

bool AllDigits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "`name`" -> "name"; anything else -> "".
std::string Quoted(const std::string& cell) {
  if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return "";
  std::string inner = cell.substr(1, cell.size() - 2);
  return inner.find('`') == std::string::npos ? inner : "";
}

// Rows "| i | `name` | ..." of the table under the heading that starts with `heading`.
std::map<int, std::string> SoundTable(const std::string& md, const std::string& heading) {
  std::map<int, std::string> rows;
  size_t at = md.find("## " + heading);
  if (at == std::string::npos) return rows;
  size_t end = md.find("\n## ", at + 3);
  std::string section = md.substr(at, end == std::string::npos ? std::string::npos : end - at);
  for (const auto& cells : TableRows(section)) {
    if (cells.size() < 2 || !AllDigits(cells[0]) || Quoted(cells[1]).empty()) continue;
    rows[std::stoi(cells[0])] = Quoted(cells[1]);
  }
  return rows;
}

struct WavInfo {
  bool ok = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, samples = 0;
  int peak = 0;
};

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

// Reads the canonical 44-byte header the generator writes and the peak sample.
WavInfo ReadWav(const fs::path& p) {
  WavInfo w;
  std::string b = ReadFile(p);
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 ||
      b.compare(36, 4, "data") != 0)
    return w;
  w.format = static_cast<uint16_t>(Le(b, 20, 2));
  w.channels = static_cast<uint16_t>(Le(b, 22, 2));
  w.rate = Le(b, 24, 4);
  w.bits = static_cast<uint16_t>(Le(b, 34, 2));
  uint32_t bytes = Le(b, 40, 4);
  if (bytes > b.size() - 44) return w;
  w.samples = bytes / 2;
  for (uint32_t i = 0; i < w.samples; ++i) {
    int v = static_cast<int16_t>(Le(b, 44 + i * 2, 2));
    w.peak = std::max(w.peak, std::abs(v));
  }
  w.ok = true;
  return w;
}

class GeneratedAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { md_ = ReadFile(kAssets / "ASSETS.md"); }
  static std::string md_;
};
std::string GeneratedAssets::md_;

// The names of a clip list in config.json, "" for a null slot.
std::vector<std::string> ConfigClips(const char* list) {
  nlohmann::json j =
      nlohmann::json::parse(ReadFile(kAssets / "data" / "config.json"), nullptr, false);
  std::vector<std::string> names;
  for (const auto& v : j[list]) names.push_back(v.is_string() ? v.get<std::string>() : "");
  return names;
}

TEST_F(GeneratedAssets, SoundTablesMatchTheConfigurationAndCoverEveryPlayedIndex) {
  const struct {
    const char* heading;
    const char* list;
  } tables[] = {{"audios[i]", "audios"}, {"audiosEfectos[i]", "audiosEfectos"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.heading);
    std::map<int, std::string> rows = SoundTable(md_, t.heading);
    const std::vector<std::string> config = ConfigClips(t.list);
    ASSERT_FALSE(config.empty());
    for (size_t i = 0; i < config.size(); ++i) {
      SCOPED_TRACE(i);
      const auto row = rows.find(static_cast<int>(i));
      EXPECT_EQ(row == rows.end() ? "" : row->second, config[i]) << "ASSETS.md and config.json";
      if (!config[i].empty()) {
        EXPECT_TRUE(fs::exists(kAssets / "sounds" / (config[i] + ".wav"))) << config[i];
      }
    }
    EXPECT_LE(rows.size(), config.size());
  }
  // The effects the game plays by number, the block kinds' sounds, the pick sounds at 21 +
  // kind: none may be an empty slot.
  std::map<int, std::string> fx = SoundTable(md_, "audiosEfectos[i]");
  std::set<int> played = {1, 2, 9, 11, 13, 14, 15, 16, 17, 19, 20};
  nlohmann::json blocks =
      nlohmann::json::parse(ReadFile(kAssets / "data" / "blocks.json"), nullptr, false);
  for (const auto& kind : blocks["contenedorTipoBloques"]) {
    played.insert(kind["audioImpacto"].get<int>());
    played.insert(kind["audioexplosion"].get<int>());
  }
  for (int i : played) EXPECT_TRUE(fx.count(i)) << "effect " << i << " has no sound";
  for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(fx[21 + kind], "pick_kind" + std::to_string(kind));
}

// Every sound file as the mixer expects it, and as the generator promises: audible, under the
// peak ceiling, without a constant offset, and (one-shots) died away by its last sample.
TEST_F(GeneratedAssets, EverySoundIsCleanAtItsEnds) {
  int sounds = 0;
  for (const char* dir : {"sounds", "music"}) {
    for (const auto& e : fs::directory_iterator(kAssets / dir)) {
      if (e.path().extension() != ".wav") continue;
      SCOPED_TRACE(e.path().filename().string());
      ++sounds;
      WavInfo w = ReadWav(e.path());
      ASSERT_TRUE(w.ok);
      EXPECT_EQ(w.format, 1);
      EXPECT_EQ(w.channels, 1);
      EXPECT_EQ(w.bits, 16);
      EXPECT_TRUE(w.rate == 22050u || w.rate == 44100u) << w.rate;
      auto pcm = ReadWavSamples(e.path().string());
      ASSERT_TRUE(pcm.has_value());
      const std::vector<float>& s = pcm->samples;
      const double lufs = loudness::IntegratedLufs(s, 1, pcm->rate);
      EXPECT_GT(lufs, -26.0);
      EXPECT_LT(lufs, -12.0);
      EXPECT_LE(loudness::ToDecibels(loudness::TruePeak(s, 1)), -0.9);
      double mean = 0;
      for (float v : s) mean += v;
      EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.002) << "DC offset";
      if (std::string(dir) == "music") continue;  // loops join their start instead
      const size_t tail = static_cast<size_t>(0.03 * pcm->rate);
      double energy = 0;
      for (size_t i = s.size() - tail; i < s.size(); ++i)
        energy += static_cast<double>(s[i]) * s[i];
      const double tailDb = loudness::ToDecibels(std::sqrt(energy / static_cast<double>(tail))) -
                            loudness::ToDecibels(loudness::SamplePeak(s));
      EXPECT_LT(tailDb, -45.0) << "the sound is cut off instead of decaying";
    }
  }
  EXPECT_GT(sounds, 30);
}

// The loudness table of ASSETS.md: each group's sounds within 1.5 dB of the group's level.
TEST_F(GeneratedAssets, LoudnessGroupsHoldTheirLevel) {
  size_t at = md_.find("## Loudness");
  ASSERT_NE(at, std::string::npos);
  std::string section = md_.substr(at, md_.find("\n## ", at + 3) - at);
  int groups = 0;
  for (const auto& cells : TableRows(section)) {
    if (cells.size() < 3 || cells[0] == "group" || cells[0].find("---") == 0) continue;
    SCOPED_TRACE(cells[0]);
    ++groups;
    const double level = std::stod(cells[1]);
    std::istringstream names(cells[2]);
    int members = 0;
    for (std::string name; std::getline(names, name, ',');) {
      name = Quoted(name.substr(name.find('`')));
      ASSERT_FALSE(name.empty());
      const bool music = name.rfind("music/", 0) == 0;
      auto pcm = ReadWavSamples((kAssets / (music ? "" : "sounds") / (name + ".wav")).string());
      ASSERT_TRUE(pcm.has_value()) << name;
      EXPECT_NEAR(loudness::IntegratedLufs(pcm->samples, 1, pcm->rate), level, 1.5) << name;
      ++members;
    }
    EXPECT_GE(members, 2);
  }
  EXPECT_GE(groups, 4);  // impacts, breaks, character picks, interface sounds
}

TEST_F(GeneratedAssets, MusicLoopsAreTwentyToThirtySecondsAndSeamless) {
  for (const char* name : {"menu", "play"}) {
    SCOPED_TRACE(name);
    fs::path p = kAssets / "music" / (std::string(name) + ".wav");
    WavInfo w = ReadWav(p);
    ASSERT_TRUE(w.ok);
    double seconds = static_cast<double>(w.samples) / w.rate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 30.0);
    // The wrap from the last sample to the first must be no bigger than an ordinary step.
    std::string b = ReadFile(p);
    int first = static_cast<int16_t>(Le(b, 44, 2));
    int last = static_cast<int16_t>(Le(b, 44 + (w.samples - 1) * 2, 2));
    EXPECT_LT(std::abs(first - last), 3000);
  }
}

TEST_F(GeneratedAssets, EverySpriteListedExistsWithItsSizeAndNoneIsUnlisted) {
  std::set<std::string> listed;
  for (const auto& cells : TableRows(md_)) {
    if (cells.size() < 2) continue;
    std::string name = Quoted(cells[0]);
    size_t x = cells[1].find('x');
    if (name.empty() || x == std::string::npos || !AllDigits(cells[1].substr(0, x)) ||
        !AllDigits(cells[1].substr(x + 1)))
      continue;
    listed.insert(name);
    SDL_Surface* s = IMG_Load((kAssets / "sprites" / (name + ".png")).string().c_str());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, std::stoi(cells[1].substr(0, x))) << name;
    EXPECT_EQ(s->h, std::stoi(cells[1].substr(x + 1))) << name;
    SDL_FreeSurface(s);
  }
  ASSERT_GT(listed.size(), 150u);
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "sprites")) {
    if (e.path().extension() != ".png") continue;
    std::string name =
        fs::relative(e.path(), kAssets / "sprites").replace_extension().generic_string();
    EXPECT_TRUE(listed.count(name)) << name << " is not in ASSETS.md";
  }
  // The looks the game indexes directly.
  for (int k = 0; k < 6; ++k)
    for (const char* look : {"rest", "blink", "launched", "flight", "hit"})
      EXPECT_TRUE(listed.count("characters/kind" + std::to_string(k) + "_" + look));
  for (int w = 1; w <= 9; ++w) {
    EXPECT_TRUE(listed.count("backgrounds/world" + std::to_string(w)));
    EXPECT_TRUE(listed.count("grounds/world" + std::to_string(w)));
  }
}

TEST_F(GeneratedAssets, SpriteSettingsNameExistingSpritesWithSaneValues) {
  nlohmann::json j =
      nlohmann::json::parse(ReadFile(kAssets / "sprites" / "sprites.json"), nullptr, false);
  ASSERT_TRUE(j.is_object());
  for (auto& [name, s] : j.items()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::exists(kAssets / "sprites" / (name + ".png")));
    ASSERT_TRUE(s.contains("pixelsPerUnit"));
    EXPECT_GT(s["pixelsPerUnit"].get<double>(), 0);
    ASSERT_TRUE(s["pivot"].is_array());
    for (auto& v : s["pivot"]) {
      EXPECT_GE(v.get<double>(), 0);
      EXPECT_LE(v.get<double>(), 1);
    }
  }
  // Backgrounds are 80 x 40 world units at 20 px per unit.
  EXPECT_EQ(j["backgrounds/world1"]["pixelsPerUnit"], 20);
}

TEST_F(GeneratedAssets, GeneratedFolderStaysWithinItsSizeBudget) {
  uintmax_t total = 0;
  for (const char* dir : {"sprites", "sounds", "music"})
    for (const auto& e : fs::recursive_directory_iterator(kAssets / dir))
      if (e.is_regular_file()) total += e.file_size();
  EXPECT_LT(total, 15u * 1024 * 1024);
  EXPECT_TRUE(fs::exists(kAssets / "fonts" / "DejaVuSans.ttf"));
  EXPECT_TRUE(fs::exists(kAssets / "fonts" / "DejaVuSans-Bold.ttf"));
  EXPECT_TRUE(fs::exists(kAssets / "fonts" / "LICENSE-DejaVu.txt"));
}

}  // namespace
