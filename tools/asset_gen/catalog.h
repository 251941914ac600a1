// Writes generated files under the assets folder and remembers each one, so the
// sprite metadata file and the asset list are produced from what was really written.
#pragma once

#include <string>
#include <vector>

#include "tools/asset_gen/raster.h"
#include "tools/asset_gen/synth.h"

namespace asset_gen {

// How the engine should size and anchor a sprite; defaults match the engine's.
struct SpriteMeta {
  float pixelsPerUnit = 100.0f;
  float pivotX = 0.5f, pivotY = 0.5f;
  // 9-slice margins in pixels (left, bottom, right, top); all 0 means none.
  int border[4] = {0, 0, 0, 0};
  bool widget = false;  // sized in canvas pixels, pixelsPerUnit irrelevant
};

class Catalog {
 public:
  explicit Catalog(std::string assetsDir);

  // Saves sprites/<name>.png; `what` is the one-line purpose for the asset list.
  void Sprite(const std::string& name, const Image& img, const std::string& what,
              const SpriteMeta& meta = {});
  // Saves sounds/<name>.wav (or music/ when name starts with "music/").
  void Sound(const std::string& name, const asset_gen::Sound& sound, const std::string& what);

  // Writes sprites/sprites.json and ASSETS.md (with `notes` and `soundTables`, both
  // Markdown, ahead of the file lists); returns false if any write failed.
  bool Finish(const std::string& notes, const std::string& soundTables);

  bool ok() const { return ok_; }

 private:
  struct SpriteEntry {
    std::string name, what;
    int w, h;
    SpriteMeta meta;
  };
  struct SoundEntry {
    std::string name, what;
    int rate;
    double seconds;
    double lufs;  // integrated loudness of the written samples
  };
  std::string dir_;
  std::vector<SpriteEntry> sprites_;
  std::vector<SoundEntry> sounds_;
  bool ok_ = true;
};

}  // namespace asset_gen
