// The preference file's text format, apart from any file access (see player_prefs.h).
#pragma once

#include <map>
#include <string>
#include <string_view>

struct PrefValue {
  bool isFloat = false;
  int i = 0;
  float f = 0.0f;
  bool operator==(const PrefValue&) const = default;
};

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Longest line the parser accepts, in bytes; SetInt/SetFloat refuse keys that would not fit.
constexpr size_t kMaxPrefLine = 64 * 1024;
constexpr size_t kMaxPrefKey = 16 * 1024;

// The whole file for these values: a header comment, then one line per key in key order.
std::string FormatPrefs(const PrefMap& values);

struct PrefParseResult {
  PrefMap values;
  int badLines = 0;      // lines skipped
  int firstBadLine = 0;  // 1-based number of the first skipped line, 0 when none
};

// Reads every good line of text; bad ones (and a last line without its newline) are counted.
PrefParseResult ParsePrefs(std::string_view text);
