// Assets: the one folder every loader reads content from (sprites, sounds, data, fonts).
#pragma once

#include <string>

struct Assets {
  // The assets folder: the one set with SetRoot (--assets DIR), else the first of
  // <executable folder>/assets, <executable folder>/../assets, <executable folder>/../share/
  // resortera (an installed prefix) and the source tree's assets.
  static const std::string& Root();
  static void SetRoot(std::string folder);
  // Root() + "/" + relative. The relative part comes from our own content, never from input.
  static std::string Path(const std::string& relative);
};
