// Sprite library: checks and loads each picture once, applies sprites.json, keeps the pixels
// for the renderer to upload.
#include "platform/render/sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/side_work.h"
#include "platform/formats/json_reader.h"
#include "platform/formats/png_file.h"
#include "platform/render/render_registry.h"

namespace {
struct Entry {
  Entry() = default;
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  // Frees the pixels with the entry: on Clear, and at exit for the white picture Clear keeps.
  ~Entry() { SDL_FreeSurface(pixels); }

  Sprite sprite;
  SDL_Surface* pixels = nullptr;  // decoded on the first upload; headless runs never need it
  bool decodeFailed = false;
};

// Pictures decoded on a thread of their own (in place in the browser, which has none). The
// thread sees only its own copies of the paths; the library takes the pixels when it is joined.
struct AheadBatch {
  std::vector<int> slots;  // entries, by slot
  std::vector<std::string> paths;
  std::vector<SDL_Surface*> pixels;  // written by the thread
  SideWork decoding;
};

struct Library {
  // Entries never move: the renderer and game code keep Sprite pointers.
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<std::string, Entry*> byName;
  // Names that could not be loaded, with the reason ("" when there is no such file).
  std::unordered_map<std::string, std::string> missing;
  std::unordered_map<std::string, SpriteSettings> settings;
  std::vector<std::string> settingsProblems;
  bool settingsLoaded = false;
  bool settingsChecked = false;
  std::unique_ptr<Entry> white;
  // Last, so that at exit it is joined first (its pixels are then freed by the OS).
  AheadBatch ahead;
};

Library& Lib() {
  static Library lib;
  return lib;
}

constexpr const char* kSettingsFile = "sprites/sprites.json";
constexpr json_reader::Range kPixelsPerUnit{1, 10000};
// A pivot may lie off the picture, but not further than one picture size.
constexpr json_reader::Range kPivot{-1, 2};
constexpr json_reader::Range kBorder{0, png_file::kMaxSide};

// One entry {"pixelsPerUnit": n, "pivot": [x, y], "border": [l, b, r, t]}, every field
// optional. Problems are reported; the entry is kept only when it has none.
void ReadSettingsEntry(json_reader::JsonFile& file, const std::string& name,
                       const nlohmann::json& value, Library& lib) {
  size_t before = lib.settingsProblems.size();
  if (!json_reader::IsSafeRelativeName(name))
    file.Error(name, "is not a valid sprite name (letters, digits, _ - . /, no ..)");
  SpriteSettings s;
  {
    json_reader::ObjectReader o(file, value, name);
    o.Float("pixelsPerUnit", s.pixelsPerUnit, kPixelsPerUnit, false);
    o.Vec2("pivot", s.pivot, kPivot, false);
    if (const nlohmann::json* border = o.ListValue("border", 4, false)) {
      if (border->size() != 4)
        file.Error(o.PathOf("border"),
                   "expected [left, bottom, right, top], found " + json_reader::Show(*border));
      for (size_t i = 0; i < border->size(); ++i) {
        std::string path = json_reader::Index(o.PathOf("border"), i);
        int32_t pixels = 0;
        if (json_reader::ReadInt(file, (*border)[i], path, pixels) &&
            json_reader::CheckRange(file, path, pixels, kBorder))
          s.border[i] = pixels;
      }
    }
  }
  if (lib.settingsProblems.size() == before) lib.settings[name] = s;
}

// Reads sprites.json by the rules of every data file. A missing file means defaults; a
// damaged one, or a damaged entry, is reported and leaves the defaults in place.
void LoadSettings(Library& lib) {
  lib.settingsLoaded = true;
  const std::string path = Assets::Path(kSettingsFile);
  // No file means defaults; anything else there (a loop of links, a folder) is a problem.
  if (RegularFileProblem(path) == kFileNotThere) return;
  json_reader::JsonFile file(kSettingsFile, lib.settingsProblems);
  if (file.Load(path)) {
    if (!file.root().is_object()) {
      file.Error("", "expected an object at the top, found " + json_reader::Show(file.root()));
    } else {
      for (const auto& [name, value] : file.root().items()) {
        if (!name.empty() && name[0] == '_') continue;  // a comment
        ReadSettingsEntry(file, name, value, lib);
      }
    }
  }
  for (const std::string& problem : lib.settingsProblems) LogError("%s", problem.c_str());
}

void ApplySettings(const SpriteSettings& s, Sprite& sprite) {
  sprite.pixelsPerUnit = s.pixelsPerUnit;
  sprite.pivot = s.pivot;
}

// ARGB8888 is the renderers' native format: the software renderer converts any other format to
// it on every turned copy, and blends it onto the window without per-pixel format work.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Decodes a sprite file into the one pixel format every upload uses. Only called for files
// whose structure png_file::Check accepted, so the size it allocates for is bounded.
SDL_Surface* DecodePicture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, kPixelFormat, 0);
  SDL_FreeSurface(loaded);
  return pixels;
}

std::string SpritePath(const std::string& name) {
  return Assets::Path("sprites/" + name + ".png");
}

// Waits for the batch decoded ahead and hands its pixels to their entries.
void TakeAhead(Library& lib) {
  AheadBatch& a = lib.ahead;
  if (!a.decoding.Pending()) return;
  a.decoding.Wait();
  for (size_t i = 0; i < a.slots.size(); ++i) {
    Entry& e = *lib.entries[static_cast<size_t>(a.slots[i])];
    if (e.pixels == nullptr && !e.decodeFailed)
      e.pixels = a.pixels[i];
    else
      SDL_FreeSurface(a.pixels[i]);
  }
  a.slots.clear();
  a.paths.clear();
  a.pixels.clear();
}
}  // namespace

const Sprite* Sprites::Get(const std::string& name) {
  Library& lib = Lib();
  if (auto it = lib.byName.find(name); it != lib.byName.end()) return &it->second->sprite;
  if (lib.missing.count(name)) return nullptr;
  if (!lib.settingsLoaded) LoadSettings(lib);
  png_file::PngInfo info;
  std::string problem;
  // Names come from content; refuse anything that climbs out of the folder, and anything at
  // the path but a regular file (a FIFO would block the read).
  bool found = json_reader::IsSafeRelativeName(name);
  if (found) {
    problem = RegularFileProblem(SpritePath(name));
    found = problem != kFileNotThere;
    if (!found) problem.clear();
  }
  if (found && problem.empty()) problem = png_file::Check(SpritePath(name), info);
  if (!found || !problem.empty()) {
    if (problem.empty()) {
      LogError("sprite \"%s\" not found under %s/sprites", name.c_str(), Assets::Root().c_str());
    } else {
      problem = "sprites/" + name + ".png " + problem;
      LogError("sprite \"%s\": %s", name.c_str(), problem.c_str());
    }
    lib.missing.emplace(name, problem);
    return nullptr;
  }
  auto entry = std::make_unique<Entry>();
  entry->sprite.name = name;
  entry->sprite.width = info.width;
  entry->sprite.height = info.height;
  entry->sprite.texture = static_cast<int>(lib.entries.size());
  if (auto s = lib.settings.find(name); s != lib.settings.end())
    ApplySettings(s->second, entry->sprite);
  Entry* raw = entry.get();
  lib.entries.push_back(std::move(entry));
  lib.byName.emplace(name, raw);
  return &raw->sprite;
}

std::string Sprites::Problem(const std::string& name) {
  auto it = Lib().missing.find(name);
  return it == Lib().missing.end() ? std::string() : it->second;
}

const std::vector<std::string>& Sprites::SettingsProblems() {
  Library& lib = Lib();
  if (!lib.settingsLoaded) LoadSettings(lib);
  if (lib.settingsChecked) return lib.settingsProblems;
  lib.settingsChecked = true;
  // Entries are checked against their pictures in name order, so the list reads the same on
  // every run.
  std::vector<std::pair<std::string, SpriteSettings>> entries(lib.settings.begin(),
                                                              lib.settings.end());
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  json_reader::JsonFile file(kSettingsFile, lib.settingsProblems);
  for (const auto& [name, s] : entries) {
    const Sprite* sprite = Get(name);
    if (sprite == nullptr) {
      std::string why = Problem(name);
      file.Error(name, why.empty() ? "no picture sprites/" + name + ".png" : why);
      continue;
    }
    if (s.border[0] + s.border[2] > sprite->width || s.border[1] + s.border[3] > sprite->height)
      file.Error(name + ".border", "borders of " + std::to_string(s.border[0] + s.border[2]) +
                                       " x " + std::to_string(s.border[1] + s.border[3]) +
                                       " pixels do not fit the picture's " +
                                       std::to_string(sprite->width) + " x " +
                                       std::to_string(sprite->height));
  }
  return lib.settingsProblems;
}

std::string Sprites::DecodeProblem(const Sprite& sprite) {
  Library& lib = Lib();
  TakeAhead(lib);
  if (sprite.texture < 0 || sprite.texture >= static_cast<int>(lib.entries.size()) ||
      &lib.entries[sprite.texture]->sprite != &sprite)
    return "is not a sprite of the library";
  if (lib.entries[sprite.texture]->pixels != nullptr) return "";
  SDL_Surface* pixels = DecodePicture(SpritePath(sprite.name));
  if (pixels == nullptr)
    return "sprites/" + sprite.name + ".png cannot be decoded: " + std::string(SDL_GetError());
  SDL_FreeSurface(pixels);
  return "";
}

const Sprite* Sprites::White() {
  Library& lib = Lib();
  if (!lib.white) {
    auto entry = std::make_unique<Entry>();
    entry->pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, kPixelFormat);
    if (entry->pixels) SDL_FillRect(entry->pixels, nullptr, 0xFFFFFFFFu);
    entry->sprite.name = "white";
    entry->sprite.width = entry->sprite.height = 4;
    entry->sprite.pixelsPerUnit = 4;
    // Slot numbers count loaded sprites; the white one lives apart at a fixed high slot.
    entry->sprite.texture = 1 << 20;
    lib.white = std::move(entry);
  }
  return &lib.white->sprite;
}

void Sprites::Clear() {
  render_registry::ForgetTextures();
  Library& lib = Lib();
  TakeAhead(lib);
  lib.entries.clear();
  lib.byName.clear();
  lib.missing.clear();
  lib.settings.clear();
  lib.settingsProblems.clear();
  lib.settingsLoaded = false;
  lib.settingsChecked = false;
}

int Sprites::LoadedCount() {
  return static_cast<int>(Lib().entries.size());
}

std::vector<std::string> Sprites::AskedNames() {
  const Library& lib = Lib();
  std::vector<std::string> names;
  for (const auto& [name, entry] : lib.byName) names.push_back(name);
  for (const auto& [name, problem] : lib.missing) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

SDL_Surface* Sprites::Pixels(const Sprite& sprite) {
  Library& lib = Lib();
  TakeAhead(lib);
  if (lib.white && &sprite == &lib.white->sprite) return lib.white->pixels;
  if (sprite.texture < 0 || sprite.texture >= static_cast<int>(lib.entries.size())) return nullptr;
  Entry* e = lib.entries[sprite.texture].get();
  if (&e->sprite != &sprite) return nullptr;
  if (e->pixels == nullptr && !e->decodeFailed) {
    e->pixels = DecodePicture(SpritePath(e->sprite.name));
    if (e->pixels == nullptr) {
      e->decodeFailed = true;
      LogError("sprite \"%s\" cannot be decoded: %s", e->sprite.name.c_str(), SDL_GetError());
    }
  }
  return e->pixels;
}

void Sprites::DecodeAhead(const std::vector<const Sprite*>& sprites) {
  Library& lib = Lib();
  TakeAhead(lib);
  AheadBatch& a = lib.ahead;
  for (const Sprite* sprite : sprites) {
    if (sprite == nullptr || sprite->texture < 0 ||
        sprite->texture >= static_cast<int>(lib.entries.size()))
      continue;
    const Entry& e = *lib.entries[static_cast<size_t>(sprite->texture)];
    if (&e.sprite != sprite || e.pixels != nullptr || e.decodeFailed ||
        std::find(a.slots.begin(), a.slots.end(), sprite->texture) != a.slots.end())
      continue;
    a.slots.push_back(sprite->texture);
    a.paths.push_back(SpritePath(sprite->name));
  }
  if (a.slots.empty()) return;
  a.pixels.assign(a.slots.size(), nullptr);
  // One thread: the picture decoder is not made to run on several at once.
  a.decoding.Start([&a] {
    for (size_t i = 0; i < a.paths.size(); ++i) a.pixels[i] = DecodePicture(a.paths[i]);
    SDL_TLSCleanup();  // SDL's error text of this thread, which SDL frees only for its own
  });
}
