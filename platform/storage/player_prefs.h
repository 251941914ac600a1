// PlayerPrefs: the preference store, integers and floats by key, kept in
// Application::PersistentDataPath()/prefs.txt.
//
// The file is read lazily on first access and again whenever the data folder changes. Changes
// are written atomically (temporary file, flush, fsync, rename): at once when the last write
// is older than kWriteInterval, otherwise at the end of a later frame, so dragging a volume
// slider does not write every frame. Save writes pending changes now; so do Engine::Reset,
// a data folder change and process exit.
//
// File format: one "key=i:<int>" or "key=f:<float>" line per key, keys escaped with %XX for
// '%', '=', '#' and control bytes; lines starting with '#' are comments.
//
// The file is a kept file (kept_file.h): each write keeps the one before as prefs.txt.bak.
// A damaged file (a line that does not parse, or the last one without its newline: a
// truncated write) is moved aside as prefs.txt.damaged-TIMESTAMP; its good lines are kept,
// over the backup's values, and written back. A file that cannot be read is never replaced.
#pragma once

#include <string>
#include <string_view>

struct PlayerPrefs {
  // Seconds of unscaled time between two writes of the file.
  static constexpr float kWriteInterval = 0.25f;

  // The stored integer, or defaultValue when the key is missing or holds a float.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  // The stored float, or defaultValue when the key is missing or holds an integer.
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // NaN and infinities are refused (logged, nothing stored).
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes pending changes now. False when the write failed (the old file stays).
  static bool Save();
  // Writes pending changes, then reads the file again now (after an outside edit, a test).
  static void Reload();
  // The preference file of the current data folder.
  static std::string FilePath();
  // Number of times the file has been replaced since start (tests check the coalescing).
  static int FileWriteCount();
};
