// Shared pieces of the content tests: fixture paths, a resolver that knows every name it is
// asked for (except those under "missing/"), and a scratch copy of a fixture's data folder.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/content_resolver.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"

namespace content_test {

inline std::string FixturePath(const std::string& relative) {
  return std::string(RESORTERA_SOURCE_DIR) + "/tests/fixtures/content/" + relative;
}

// Makes a distinct object for every name and hands the same one back for the same name, so
// tests can compare pointers with Sprite(name).
class FakeResolver {
 public:
  ContentResolver Make() {
    ContentResolver r;
    r.sprite = [this](const std::string& n, std::string&) {
      return n.rfind("missing/", 0) ? &Sprite(n) : nullptr;
    };
    r.clip = [this](const std::string& n, std::string&) {
      return n.rfind("missing/", 0) ? &Clip(n) : nullptr;
    };
    r.plantilla = [this](const std::string& n) {
      return n.rfind("missing/", 0) && n != "NoSuchTemplate" ? &Plantilla(n) : nullptr;
    };
    return r;
  }
  const ::Sprite& Sprite(const std::string& name) {
    auto& s = sprites_[name];
    if (!s) s = std::make_unique<::Sprite>(::Sprite{name});
    return *s;
  }
  const AudioClip& Clip(const std::string& name) {
    auto& c = clips_[name];
    if (!c) c = std::make_unique<AudioClip>(AudioClip{name});
    return *c;
  }
  const Template& Plantilla(const std::string& name) {
    auto& t = templates_[name];
    if (!t) t = std::make_unique<Template>(Template{name, {}});
    return *t;
  }

 private:
  std::map<std::string, std::unique_ptr<::Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<Template>> templates_;
};

// A fresh copy of a fixture folder (data only, or with its asset links) under the temp dir.
class ScratchCopy {
 public:
  explicit ScratchCopy(const std::string& fixture, const std::string& tag) {
    namespace fs = std::filesystem;
    root_ =
        fs::temp_directory_path() / ("resortera_content_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::copy(FixturePath(fixture), root_,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The fixture's asset links are relative to the source tree; point the copy's at it.
    for (const char* folder : {"sprites", "sounds", "music", "fonts"}) {
      if (!fs::is_symlink(root_ / folder)) continue;
      fs::remove(root_ / folder);
      fs::create_directory_symlink(fs::path(RESORTERA_SOURCE_DIR) / "assets" / folder,
                                   root_ / folder);
    }
    for (const char* table : {"strings_es.json", "strings_en.json"}) {
      if (!fs::is_symlink(root_ / "data" / table)) continue;
      fs::remove(root_ / "data" / table);
      fs::create_symlink(fs::path(RESORTERA_SOURCE_DIR) / "assets" / "data" / table,
                         root_ / "data" / table);
    }
  }
  // A copy of the shipped assets: data copied, the other folders linked.
  struct Shipped {};
  ScratchCopy(Shipped, const std::string& tag) {
    namespace fs = std::filesystem;
    root_ =
        fs::temp_directory_path() / ("resortera_content_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const fs::path source = fs::path(RESORTERA_SOURCE_DIR) / "assets";
    fs::create_directories(root_);
    fs::copy(source / "data", root_ / "data", fs::copy_options::recursive);
    for (const char* folder : {"sprites", "sounds", "music", "fonts"})
      fs::create_directory_symlink(source / folder, root_ / folder);
  }
  ~ScratchCopy() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string root() const { return root_.string(); }
  std::string data() const { return (root_ / "data").string(); }
  // Puts a broken file from fixtures/content/broken in place of data/<target>.
  void Replace(const std::string& target, const std::string& brokenFile) const {
    std::filesystem::copy_file(FixturePath("broken/" + brokenFile), root_ / "data" / target,
                               std::filesystem::copy_options::overwrite_existing);
  }
  void Remove(const std::string& target) const { std::filesystem::remove(root_ / "data" / target); }

  // Writes data/<target> as text.
  void WriteData(const std::string& target, const std::string& text) const {
    std::ofstream(root_ / "data" / target, std::ios::binary) << text;
  }
  // Sets the value at a JSON pointer ("/ObjectDictonary/0/size") of data/<target>.
  void EditData(const std::string& target, const std::string& pointer,
                const nlohmann::json& value) const {
    std::ifstream in(root_ / "data" / target);
    nlohmann::json j = nlohmann::json::parse(in);
    j[nlohmann::json::json_pointer(pointer)] = value;
    WriteData(target, j.dump(1));
  }
  // Turns the linked asset folder into a folder of its own (each file still a link), so single
  // files in it can be replaced.
  void OwnFolder(const std::string& folder) const {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(RESORTERA_SOURCE_DIR) / "assets" / folder;
    fs::remove(root_ / folder);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      const fs::path target = root_ / folder / fs::relative(entry.path(), source);
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::create_directories(target.parent_path());
        fs::create_symlink(entry.path(), target);
      }
    }
  }
  // Replaces <relative> (under the root, in a folder made its own) with bytes.
  void WriteAsset(const std::string& relative, const std::string& bytes) const {
    std::filesystem::remove(root_ / relative);
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  std::string ReadAsset(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
};

}  // namespace content_test
