// Sprite library: loads each picture once, applies sprites.json, keeps the pixels for the
// renderer to upload.
#include "platform/render/sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/assets.h"
#include "platform/core/log.h"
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

struct Library {
  // Entries never move: the renderer and game code keep Sprite pointers.
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<std::string, Entry*> byName;
  std::unordered_set<std::string> missing;
  nlohmann::json settings;
  bool settingsLoaded = false;
  std::unique_ptr<Entry> white;
};

Library& Lib() {
  static Library lib;
  return lib;
}

void LoadSettings(Library& lib) {
  lib.settingsLoaded = true;
  std::ifstream in(Assets::Path("sprites/sprites.json"));
  if (!in) return;
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    LogError("sprites/sprites.json is not a JSON object; using default sprite settings");
    return;
  }
  lib.settings = std::move(parsed);
}

// Applies {"pixelsPerUnit": n, "pivot": [x, y]} when present and sane.
void ApplySettings(const nlohmann::json& s, Sprite& sprite) {
  if (!s.is_object()) return;
  auto ppu = s.find("pixelsPerUnit");
  if (ppu != s.end() && ppu->is_number() && ppu->get<double>() > 0)
    sprite.pixelsPerUnit = ppu->get<float>();
  auto pivot = s.find("pivot");
  if (pivot != s.end() && pivot->is_array() && pivot->size() == 2 && (*pivot)[0].is_number() &&
      (*pivot)[1].is_number())
    sprite.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
}

// Width and height from a PNG's IHDR chunk, without decoding the picture: game logic and
// headless runs need only the size, and decoding every sprite dominated their start-up.
bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature, kSignature + 8, head)) return false;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
           (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]};
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// ARGB8888 is the renderers' native format: the software renderer converts any other format to
// it on every turned copy, and blends it onto the window without per-pixel format work.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Decodes a sprite file into the one pixel format every upload uses.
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

// Sprite names come from our own content; refuse anything that climbs out of the folder.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
         name.find('\\') == std::string::npos;
}
}  // namespace

const Sprite* Sprites::Get(const std::string& name) {
  Library& lib = Lib();
  if (auto it = lib.byName.find(name); it != lib.byName.end()) return &it->second->sprite;
  if (lib.missing.count(name)) return nullptr;
  if (!lib.settingsLoaded) LoadSettings(lib);
  int width = 0, height = 0;
  SDL_Surface* pixels = nullptr;
  bool found = SafeName(name) && ReadPngSize(SpritePath(name), width, height);
  if (!found && SafeName(name)) {
    // Not a plain PNG header: let the image loader decide.
    pixels = DecodePicture(SpritePath(name));
    if (pixels != nullptr) {
      width = pixels->w;
      height = pixels->h;
      found = true;
    }
  }
  if (!found) {
    LogError("sprite \"%s\" not found under %s/sprites", name.c_str(), Assets::Root().c_str());
    lib.missing.insert(name);
    return nullptr;
  }
  auto entry = std::make_unique<Entry>();
  entry->sprite.name = name;
  entry->sprite.width = width;
  entry->sprite.height = height;
  entry->sprite.texture = static_cast<int>(lib.entries.size());
  entry->pixels = pixels;
  if (auto s = lib.settings.find(name); s != lib.settings.end()) ApplySettings(*s, entry->sprite);
  Entry* raw = entry.get();
  lib.entries.push_back(std::move(entry));
  lib.byName.emplace(name, raw);
  return &raw->sprite;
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
  lib.entries.clear();
  lib.byName.clear();
  lib.missing.clear();
  lib.settings = nlohmann::json();
  lib.settingsLoaded = false;
}

int Sprites::LoadedCount() {
  return static_cast<int>(Lib().entries.size());
}

SDL_Surface* Sprites::Pixels(const Sprite& sprite) {
  Library& lib = Lib();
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
