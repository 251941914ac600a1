// Dotted-path lookup in dump JSON.
#include "scripted_play/dump_path.h"

#include <algorithm>
#include <charconv>
#include <vector>

using Json = nlohmann::json;

namespace {
// Joins the half-open range [from, to), so from must be below to: parts[from] is read before the
// loop. With {"statics", "Ads", "coins"}, 1 and 3 give "Ads.coins".
std::string Join(const std::vector<std::string>& parts, size_t from, size_t to) {
  std::string s = parts[from];
  for (size_t i = from + 1; i < to; ++i) s += "." + parts[i];
  return s;
}

// The element of a list that `key` picks, or nullptr; `why` set when the key is ambiguous.
const Json* InList(const Json& list, const std::string& key, std::string& why) {
  size_t index = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
  // Only a key that is a number to its last character is an index, and past the end it gives
  // nullptr without a search by name. "12a" stops at the "a" and is looked up as a name.
  if (ec == std::errc() && end == key.data() + key.size())
    return index < list.size() ? &list[index] : nullptr;
  const Json* found = nullptr;
  for (const Json& element : list) {
    if (!element.is_object()) continue;
    const auto name = element.find("name");
    if (name == element.end() || *name != key) continue;
    // The scan goes on after the first match just to find a second one.
    if (found) {
      why = "several elements are named \"" + key + "\"";
      return nullptr;
    }
    found = &element;
  }
  return found;
}
}  // namespace

std::string DumpPathProblem(const std::string& path) {
  if (path.size() > kMaxDumpPathBytes)
    return "is longer than " + std::to_string(kMaxDumpPathBytes) + " bytes";
  if (static_cast<size_t>(std::count(path.begin(), path.end(), '.')) >= kMaxDumpPathSegments)
    return "has more than " + std::to_string(kMaxDumpPathSegments) + " segments";
  return "";
}

const Json* ResolveDumpPath(const Json& root, const std::string& path, std::string& why) {
  why = DumpPathProblem(path);
  if (!why.empty()) return nullptr;
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t dot = path.find('.', start);
    parts.push_back(path.substr(start, dot == std::string::npos ? dot : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  const Json* at = &root;
  size_t i = 0;
  while (i < parts.size()) {
    const Json* next = nullptr;
    size_t used = 0;
    // Longest run first, so "Ads.coins" is found as one key before "Ads" is tried.
    for (size_t to = parts.size(); to > i && next == nullptr && why.empty(); --to) {
      const std::string key = Join(parts, i, to);
      if (at->is_object()) {
        const auto it = at->find(key);
        if (it != at->end()) next = &*it;
      } else if (at->is_array()) {
        next = InList(*at, key, why);
      }
      used = to - i;
    }
    if (next == nullptr) {
      if (why.empty())
        why = "\"" + Join(parts, i, parts.size()) + "\" is not in " +
              (i == 0 ? std::string("the dump") : "\"" + Join(parts, 0, i) + "\"");
      return nullptr;
    }
    at = next;
    i += used;
  }
  return at;
}
