// Assets: the one folder every loader reads content from (sprites, sounds, data, fonts).
#pragma once

#include <filesystem>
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

// What stands at a path of that type, for messages: "a file", "a folder", "a FIFO",
// "a socket", "a character device", "a block device", or "not a regular file".
std::string FileKindName(std::filesystem::file_type type);
// What keeps the file at `path` from being read as a file: "" for a regular file (links
// followed); else a phrase that reads after the file's name: "is not there", "is a folder,
// not a file", "is a FIFO, not a file" (a socket, a device), or "cannot be reached (<reason>)",
// e.g. for a loop of links. Only asks for the file's kind: nothing is opened, so nothing
// blocks.
std::string RegularFileProblem(const std::string& path);
// RegularFileProblem's answer for a path with nothing there.
inline constexpr const char* kFileNotThere = "is not there";
