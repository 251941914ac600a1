// PlayerPrefs: the in-memory store, its lazy load and its atomic, coalesced writes.
#include "platform/storage/player_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/persistent_storage.h"
#include "platform/storage/prefs_file.h"

namespace {

// A preference file is a few kilobytes; anything past this is not ours and is not read.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr double kNever = -std::numeric_limits<double>::infinity();

struct Store {
  PrefMap values;
  std::string folder;  // data folder the values were loaded from
  bool loaded = false;
  bool dirty = false;
  bool writeFailed = false;      // stop retrying every frame until the next change or Save
  bool keepDamagedCopy = false;  // the file on disk had bad lines: copy it aside once
  double lastWrite = kNever;
  int writes = 0;
};
Store g_store;

std::string FilePath(const std::string& folder) {
  return folder + "/prefs.txt";
}

bool WriteAll(FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
         fsync(fileno(file)) == 0;
}

// Replaces the file with the current values: temporary file, flush, fsync, rename, then
// fsync of the folder so the rename itself survives a power cut.
bool Write() {
  Store& s = g_store;
  const std::string path = FilePath(s.folder);
  const std::string temp = path + ".tmp";
  if (s.keepDamagedCopy) {
    std::error_code ec;
    std::filesystem::copy_file(path, path + ".damaged",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) LogWarning("cannot keep a copy of damaged %s: %s", path.c_str(), ec.message().c_str());
    s.keepDamagedCopy = false;
  }
  const std::string text = FormatPrefs(s.values);
  bool ok = false;
  if (FILE* file = std::fopen(temp.c_str(), "wb")) {
    ok = WriteAll(file, text);
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());  // unlink, not remove: never deletes a folder
  }
  if (!ok) {
    if (!s.writeFailed)
      LogError("cannot write preferences %s: %s", path.c_str(), std::strerror(errno));
    s.writeFailed = true;
    return false;
  }
  if (int dir = open(s.folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  PersistentStorage::FileInPlace();
  s.dirty = false;
  s.writeFailed = false;
  s.lastWrite = Time::unscaledTime;
  ++s.writes;
  return true;
}

bool WriteIntervalPassed() {
  const double since = Time::unscaledTime - g_store.lastWrite;
  // The clock restarts with Engine::Reset: a write "in the future" does not hold writes back.
  return since >= PlayerPrefs::kWriteInterval || since < 0;
}

void Load(const std::string& folder) {
  Store& s = g_store;
  s.values.clear();
  s.folder = folder;
  s.loaded = true;
  s.dirty = false;
  s.writeFailed = false;
  s.keepDamagedCopy = false;
  const std::string path = FilePath(folder);
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (errno != ENOENT) {
      LogWarning("cannot read preferences %s: %s", path.c_str(), std::strerror(errno));
      s.keepDamagedCopy = true;
    }
    return;
  }
  std::string text(kMaxFileBytes + 1, '\0');
  const size_t got = std::fread(text.data(), 1, text.size(), file);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  text.resize(std::min(got, kMaxFileBytes));
  if (readError || got > kMaxFileBytes)
    LogWarning("preferences %s: %s", path.c_str(),
               readError ? "read error" : "too large, only the start is used");
  PrefParseResult parsed = ParsePrefs(text);
  s.values = std::move(parsed.values);
  if (parsed.badLines > 0)
    LogWarning("preferences %s: %d damaged line(s) skipped, the first at line %d; %zu kept",
               path.c_str(), parsed.badLines, parsed.firstBadLine, s.values.size());
  s.keepDamagedCopy = readError || got > kMaxFileBytes || parsed.badLines > 0;
}

void FlushAtExit() {
  if (g_store.loaded && g_store.dirty) Write();
}

// End-of-frame writes of deferred changes; Engine::Reset writes what is pending and forgets
// the values, so the next access reads the (possibly new) data folder again.
class PrefsSystem final : public EngineSystem {
 public:
  void Render() override {
    if (g_store.dirty && !g_store.writeFailed && WriteIntervalPassed()) Write();
  }
  void Reset() override {
    FlushAtExit();
    g_store.loaded = false;
    g_store.values.clear();
    g_store.lastWrite = kNever;
  }
};
PrefsSystem g_system;

Store& Loaded() {
  static const bool registered = [] {
    Engine::AddSystem(&g_system);
    std::atexit(FlushAtExit);
    return true;
  }();
  (void)registered;
  const std::string& folder = Application::PersistentDataPath();
  if (!g_store.loaded || folder != g_store.folder) {
    FlushAtExit();  // pending changes belong to the folder they were made for
    Load(folder);
  }
  return g_store;
}

void Changed() {
  g_store.dirty = true;
  g_store.writeFailed = false;
  if (WriteIntervalPassed()) Write();
}

bool KeyFits(std::string_view key) {
  if (key.size() <= kMaxPrefKey) return true;
  LogError("preference key of %zu bytes refused (at most %zu)", key.size(), kMaxPrefKey);
  return false;
}

void Set(std::string_view key, PrefValue value) {
  if (!KeyFits(key)) return;
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    s.values.emplace(std::string(key), value);
  }
  Changed();
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Store& s = Loaded();
  auto it = s.values.find(key);
  return it != s.values.end() && !it->second.isFloat ? it->second.i : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Set(key, PrefValue{false, value, 0});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Store& s = Loaded();
  auto it = s.values.find(key);
  return it != s.values.end() && it->second.isFloat ? it->second.f : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("preference %.*s: %f refused", static_cast<int>(key.size()), key.data(), value);
    return;
  }
  Set(key, PrefValue{true, 0, value});
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  if (auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    Changed();
  }
}

void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  Changed();
}

bool PlayerPrefs::Save() {
  Store& s = Loaded();
  return !s.dirty || Write();
}

void PlayerPrefs::Reload() {
  FlushAtExit();
  g_store.loaded = false;
  Loaded();
}

int PlayerPrefs::FileWriteCount() {
  return g_store.writes;
}
