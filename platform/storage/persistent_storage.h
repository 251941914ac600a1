// The data folder's place in lasting storage. On the desktop a file renamed into place is on
// disk already. In the browser the data folder is a copy in memory of the page's storage
// (loaded before the first frame), so every change is written through at once: a closed tab
// then loses nothing.
#pragma once

#include <functional>
#include <string>

struct PersistentStorage {
  // The data folder changed at path and the change is whole on disk (a kept file stored, a
  // damaged copy moved aside): write the folder through. The kept files (kept_file.h) are its
  // one caller, once per store or load that changed something, never for a refused write.
  static void FileInPlace(const std::string& path);
  // Hears every write-through with its path, before it starts (tests); an empty one removes it.
  static void SetWriteThroughObserver(std::function<void(const std::string& path)> observer);

 private:
  // The platform's own write-through (persistent_storage_desktop.cpp, _browser.cpp).
  static void WriteThrough();
};
