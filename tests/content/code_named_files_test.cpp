// The files the code loads by name (content/code_named_files.h): the table holds every name the
// sources write and every one the game asks for while it runs, and a damaged, missing or
// special one (a FIFO, a folder, a loop of links) is refused by the checker and by the start
// alike, with the same lines, without blocking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/code_named_files.h"
#include "content/content_check.h"
#include "content/content_loader.h"
#include "content/template_names.h"
#include "content_test_support.h"
#include "menu/level_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/sprites.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"
#include "tests/run_binary.h"

namespace {

namespace fs = std::filesystem;
using content_test::ScratchCopy;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const fs::path kSource = RESORTERA_SOURCE_DIR;

bool Listed(std::string_view name) {
  for (std::string_view n : code_named::kSprites)
    if (n == name) return true;
  for (std::string_view n : code_named::kClips)
    if (n == name) return true;
  return name == code_named::kFontRegular || name == code_named::kFontBold;
}

// A literal that ends in '_' is the start of names the code builds ("ui/powerup_" + n).
bool ListedPrefix(std::string_view prefix) {
  for (std::string_view n : code_named::kSprites)
    if (n.substr(0, prefix.size()) == prefix) return true;
  return false;
}

// The asset names a source text writes as string literals, the way the code asks for them:
// "<sprite folder>/<name>", "music/<name>", "sounds/<name>", "[fonts/]<name>.ttf".
std::vector<std::string> NamesIn(const std::string& text, const std::set<std::string>& folders) {
  auto nameChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' ||
           c == '-';
  };
  std::vector<std::string> names;
  for (size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open)) {
    size_t close = open + 1;
    while (close < text.size() && nameChar(text[close])) ++close;
    if (close >= text.size() || text[close] != '"' || close == open + 1) {
      open = close;  // not a name: go on from where it stops
      continue;
    }
    std::string name = text.substr(open + 1, close - open - 1);
    open = close + 1;
    if (name.ends_with(".ttf")) {
      if (name.starts_with("fonts/")) name.erase(0, 6);
      names.push_back(name);
      continue;
    }
    const size_t slash = name.find('/');
    if (slash == std::string::npos || slash + 1 == name.size() || name.ends_with(".h")) continue;
    if (folders.count(name.substr(0, slash))) names.push_back(name);
  }
  return names;
}

// Those of the names the table lacks.
std::vector<std::string> Unlisted(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (n.ends_with('_') ? !ListedPrefix(n) : !Listed(n)) out.push_back(n);
  return out;
}

std::set<std::string> AssetFolders() {
  std::set<std::string> folders = {"music", "sounds"};
  for (const auto& entry : fs::directory_iterator(kSource / "assets/sprites"))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  return folders;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scan finds what a new line of code would write.
TEST(CodeNamedFiles, TheScanFindsANameTheTableLacks) {
  const std::set<std::string> folders = AssetFolders();
  struct Case {
    const char* code;
    std::vector<std::string> unlisted;
  };
  const Case cases[] = {
      {R"(AddImage(rect, "ui/button_new");)", {"ui/button_new"}},
      {R"(Sprites::Get("terrain/fill_" + soil); AudioClips::Get("music/boss");)", {"music/boss"}},
      {R"(Open("DejaVuSerif.ttf", 12); Open("fonts/DejaVuSans.ttf", 12);)", {"DejaVuSerif.ttf"}},
      {R"(const char* s = "ui/medal_"; )", {"ui/medal_"}},
      {R"(#include "slingshot/ball.h"
          AddButton(b, "ui/button_close", f); LogError("in sprites/ and sounds/");)",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Unlisted(NamesIn(c.code, folders)), c.unlisted);
  }
}

// Every name the game's sources write is in the table, and the table holds no name they do
// not write.
TEST(CodeNamedFiles, TheTableHoldsExactlyTheNamesTheSourcesWrite) {
  const std::set<std::string> folders = AssetFolders();
  std::set<std::string> written;
  for (const char* folder :
       {"app", "content", "endurance", "level_build", "level_play", "menu", "pieces", "platform",
        "scenes", "scripted_play", "services", "slingshot", "solver"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".cpp" && p.extension() != ".h") continue;
      if (p.filename() == "code_named_files.h") continue;  // the table itself
      for (const std::string& name : NamesIn(Read(p), folders)) {
        written.insert(name);
        if (name.ends_with('_') ? !ListedPrefix(name) : !Listed(name))
          ADD_FAILURE() << p.lexically_relative(kSource).string() << " loads \"" << name
                        << "\", which content/code_named_files.h does not list";
      }
    }
  }
  auto writtenOrBuilt = [&](std::string_view listed) {
    if (written.count(std::string(listed))) return true;
    for (const std::string& w : written)
      if (w.ends_with('_') && listed.substr(0, w.size()) == w) return true;
    return false;
  };
  for (std::string_view n : code_named::kSprites)
    EXPECT_TRUE(writtenOrBuilt(n)) << n << " is listed but no source asks for it";
  for (std::string_view n : code_named::kClips)
    EXPECT_TRUE(writtenOrBuilt(n)) << n << " is listed but no source asks for it";
  for (std::string_view n : {code_named::kFontRegular, code_named::kFontBold})
    EXPECT_TRUE(written.count(std::string(n))) << n << " is listed but no source asks for it";
}

// What the game asks the libraries for while every scene and template is built: a name of
// the table or one the content writes, nothing else.
class CodeNamedAtRunTime : public EngineTest {
 protected:
  void TearDown() override {
    SetLogSink({});
    TemplateRegistry::Clear();
    SceneManager::Clear();
    Sprites::Clear();
    AudioClips::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(CodeNamedAtRunTime, EveryNameTheGameAsksForIsListedOrWrittenInTheContent) {
  Assets::SetRoot((kSource / "assets").string());
  Sprites::Clear();
  AudioClips::Clear();
  SceneManager::Clear();
  RegisterGameScenes();
  SetLogSink([](LogLevel, const std::string&) {});
  // The names the data files write (every level read), and those of sprites/sprites.json.
  std::set<std::string> content;
  const LoadResult all = LoadContent(Assets::Path("data"), EngineResolver());
  ASSERT_THAT(all.errors, IsEmpty());
  for (const auto& [sprite, use] : all.sprites)
    if (!use.path.empty()) content.insert(use.name);
  for (const auto& [clip, use] : all.clips)
    if (!use.path.empty()) content.insert(use.name);
  const nlohmann::json settings =
      nlohmann::json::parse(Read(kSource / "assets/sprites/sprites.json"));
  for (const auto& [name, entry] : settings.items()) content.insert(name);
  ASSERT_TRUE(LoadGameContent());

  SceneManager::LoadSceneNow(SceneManager::IndexOf("Menu"));
  StepSeconds(1);
  LevelManager::nivel = 1;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  StepSeconds(3);  // the pieces come in 1.5 s after the start
  for (std::string_view name : template_names::kAll) {
    const Template* t = TemplateRegistry::Find(std::string(name));
    ASSERT_NE(t, nullptr) << name;
    Instantiate(*t);
  }
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Demo"));
  Step(2);
  SetLogSink({});

  std::vector<std::string> asked = Sprites::AskedNames();
  for (const std::string& clip : AudioClips::AskedNames()) asked.push_back(clip);
  EXPECT_GT(asked.size(), code_named::kSprites.size());
  for (const std::string& name : asked)
    EXPECT_TRUE(Listed(name) || content.count(name))
        << "the game asks for \"" << name << "\", which neither the table nor the content lists";
}

// ---- damaged and special files --------------------------------------------------------------

// Runs a command line with a bound on its time, so a start that blocks fails instead of
// hanging the suite; its exit code and output.
std::pair<int, std::string> RunBounded(const std::string& args) {
  return RunCommand(std::string("SDL_AUDIODRIVER=dummy timeout -s KILL 30 ") + RESORTERA_BINARY +
                    " " + args);
}

void Fifo(const fs::path& at) {
  fs::remove(at);
  ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at;
}
void Loop(const fs::path& at) {
  fs::remove(at);
  fs::create_symlink(at.filename(), at);
}
void Folder(const fs::path& at) {
  fs::remove(at);
  fs::create_directory(at);
}
void Cut(const fs::path& at, size_t bytes) {
  std::string kept = Read(at).substr(0, bytes);
  fs::remove(at);
  std::ofstream(at, std::ios::binary) << kept;
}

TEST(CodeNamedFiles, DamagedOrSpecialFilesAreRefusedByTheCheckerAndTheStartAlike) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& root)> damage;
    std::vector<std::string> lines;  // exact, or, ending in "...", the start of a line
    const char* start = "";          // what the start opens besides the menu
  };
  const Case cases[] = {
      {"a picture cut short",
       [](const fs::path& r) { Cut(r / "sprites/ui/button_buy_rect.png", 300); },
       {"sprites/ui/button_buy_rect.png: ..."}},
      {"a picture that is a loop of links",
       [](const fs::path& r) { Loop(r / "sprites/ui/hint_hand.png"); },
       {"sprites/ui/hint_hand.png: cannot be reached (Too many levels of symbolic links) (the "
        "game draws it by name)"}},
      {"a picture that is a FIFO",
       [](const fs::path& r) { Fifo(r / "sprites/slingshot/fork.png"); },
       {"sprites/slingshot/fork.png: is a FIFO, not a file (the game draws it by name)"}},
      {"a picture that is a folder",
       [](const fs::path& r) { Folder(r / "sprites/ui/logo.png"); },
       {"sprites/ui/logo.png: is a folder, not a file (the game draws it by name)"}},
      {"a picture that is gone",
       [](const fs::path& r) { fs::remove(r / "sprites/ui/world_card_6.png"); },
       {"sprites/ui/world_card_6.png: is not there (the game draws it by name)"}},
      {"music that is a FIFO",
       [](const fs::path& r) { Fifo(r / "music/menu.wav"); },
       {"music/menu.wav: is a FIFO, not a file (the game plays it by name)"}},
      {"music cut short",
       [](const fs::path& r) { Cut(r / "music/play.wav", 30); },
       {"music/play.wav: ..."}},
      {"the sprite settings as a loop of links",
       [](const fs::path& r) { Loop(r / "sprites/sprites.json"); },
       {"sprites/sprites.json: cannot be reached (Too many levels of symbolic links)"}},
      {"the sprite settings as a FIFO",
       [](const fs::path& r) { Fifo(r / "sprites/sprites.json"); },
       {"sprites/sprites.json: is a FIFO, not a file"}},
      {"a data file as a FIFO",
       [](const fs::path& r) { Fifo(r / "data/config.json"); },
       {"config.json: is a FIFO, not a file"}},
      {"a level file as a FIFO, opened",
       [](const fs::path& r) { Fifo(r / "data/levels/w1/001.json"); },
       {"levels/w1/001.json: is a FIFO, not a file"},
       "--level 1"},
      {"the font cut short",
       [](const fs::path& r) { Cut(r / "fonts/DejaVuSans.ttf", 100); },
       {"fonts/DejaVuSans.ttf: cannot be opened (..."}},
      {"the fonts folder a loop of links",
       [](const fs::path& r) {
         fs::remove_all(r / "fonts");
         fs::create_directory_symlink("fonts", r / "fonts");
       },
       {"fonts/DejaVuSans.ttf: cannot be reached (Too many levels of symbolic links) (every text "
        "is written with it)",
        "fonts/DejaVuSans-Bold.ttf: cannot be reached (Too many levels of symbolic links) (bold "
        "text is written with it)"}},
      {"the bold font as a FIFO",
       [](const fs::path& r) { Fifo(r / "fonts/DejaVuSans-Bold.ttf"); },
       {"fonts/DejaVuSans-Bold.ttf: is a FIFO, not a file (bold text is written with it)"}},
      {"no bold font: bold is made from the regular one",
       [](const fs::path& r) { fs::remove(r / "fonts/DejaVuSans-Bold.ttf"); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchCopy copy("small", "code_named");
    for (const char* folder : {"sprites", "sounds", "music", "fonts"}) copy.OwnFolder(folder);
    c.damage(copy.root());
    auto [checkCode, checkOut] = RunBounded("--check-content --assets " + copy.root());
    auto [startCode, startOut] =
        RunBounded(std::string("--headless --frames 1 ") + c.start + " --assets " + copy.root() +
                   " --data-dir " + copy.root() + "/saves");
    EXPECT_EQ(checkCode, c.lines.empty() ? 0 : 1) << checkOut;
    EXPECT_EQ(startCode, c.lines.empty() ? 0 : 1) << startOut;
    for (const std::string& line : c.lines) {
      // The whole line, as the checker gives it, is in the start's refusal too.
      const std::string start = line.ends_with("...") ? line.substr(0, line.size() - 3) : line;
      const size_t at = checkOut.find(start);
      ASSERT_NE(at, std::string::npos) << checkOut;
      const std::string whole = checkOut.substr(at, checkOut.find('\n', at) - at);
      EXPECT_THAT(startOut, HasSubstr(whole + "\n"));
    }
    if (!c.lines.empty()) {
      EXPECT_THAT(startOut,
                  HasSubstr("has " + std::to_string(c.lines.size()) + " problem(s); not starting"));
    }
  }
}

}  // namespace
