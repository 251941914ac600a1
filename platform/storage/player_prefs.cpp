// PlayerPrefs: the in-memory store, its lazy load and its atomic, coalesced writes.
#include "platform/storage/player_prefs.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/kept_file.h"
#include "platform/storage/prefs_file.h"
#include "platform/storage/progress_problem.h"
#include "platform/storage/write_access.h"

namespace {

// A preference file is a few kilobytes; anything past this is not ours and is not read.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr double kNever = -std::numeric_limits<double>::infinity();

struct Store {
  PrefMap values;
  std::string folder;  // data folder the values were loaded from
  bool loaded = false;
  bool dirty = false;
  bool writeFailed = false;  // stop retrying every frame until the next change or Save
  double lastWrite = kNever;
  int writes = 0;
};
Store g_store;

std::string FilePath(const std::string& folder) {
  return folder + "/prefs.txt";
}

// Replaces the file with the current values (a kept file: flushed, renamed, the old one kept
// as its backup). A run that keeps progress in memory, or a file that could not be read,
// consumes the change without writing.
bool Write() {
  Store& s = g_store;
  const std::string path = FilePath(s.folder);
  std::string error;
  switch (StoreKeptFile(path, FormatPrefs(s.values), &error)) {
    case KeptFileStore::kStored:
      s.dirty = false;
      s.writeFailed = false;
      s.lastWrite = Time::unscaledTime;
      ++s.writes;
      return true;
    case KeptFileStore::kNotAllowed:
    case KeptFileStore::kLeftAlone:
      s.dirty = false;
      return false;
    case KeptFileStore::kFailed:
      if (!s.writeFailed) {
        LogError("cannot write preferences %s: %s", path.c_str(), error.c_str());
        ReportProgressProblem(ProgressProblem::kNotSaved);
      }
      s.writeFailed = true;
      return false;
  }
  return false;
}

bool WriteIntervalPassed() {
  const double since = Time::unscaledTime - g_store.lastWrite;
  // The clock restarts with Engine::Reset: a write "in the future" does not hold writes back.
  return since >= PlayerPrefs::kWriteInterval || since < 0;
}

bool HasNoDamagedLine(std::string_view text, std::string* why) {
  const PrefParseResult parsed = ParsePrefs(text);
  if (parsed.badLines == 0) return true;
  if (why)
    *why = std::to_string(parsed.badLines) + " damaged line(s), the first at line " +
           std::to_string(parsed.firstBadLine);
  return false;
}

void Load(const std::string& folder) {
  Store& s = g_store;
  s.values.clear();
  s.folder = folder;
  s.loaded = true;
  s.dirty = false;
  s.writeFailed = false;
  const KeptFileLoad loaded = LoadKeptFile(FilePath(folder), kMaxFileBytes, HasNoDamagedLine);
  if (loaded.origin != KeptFileOrigin::kNone) s.values = ParsePrefs(loaded.bytes).values;
  ProgressProblem problem = loaded.PlayerProblem();
  if (!loaded.damagedBytes.empty()) {
    // The damaged file is newer than its backup: its good lines win, and are written soon
    // (the file itself is kept aside).
    PrefParseResult damaged = ParsePrefs(loaded.damagedBytes);
    for (auto& [key, value] : damaged.values) s.values.insert_or_assign(key, value);
    LogWarning("preferences %s: %zu line(s) of the damaged file kept", folder.c_str(),
               damaged.values.size());
    s.dirty = !damaged.values.empty();
    if (problem == ProgressProblem::kKeptAside && !s.values.empty())
      problem = ProgressProblem::kRestored;
  }
  // A run that may not write left the files as they are: it has nothing to tell of them.
  if (problem != ProgressProblem::kNone && ProgressWritesAllowed(nullptr))
    ReportProgressProblem(problem);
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

std::string PlayerPrefs::FilePath() {
  return ::FilePath(Application::PersistentDataPath());
}

int PlayerPrefs::FileWriteCount() {
  return g_store.writes;
}
