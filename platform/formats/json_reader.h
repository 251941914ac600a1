// Module formats: defensive readers of files that come from outside the program (JSON data,
// picture and sound headers). Uses the standard library and nlohmann JSON only.
//
// Defensive reading of one JSON file: every problem becomes a message
// "<file>: <field path>: <problem>" and reading goes on, so one pass lists them all.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace json_reader {

using Json = nlohmann::json;

// Largest file read (bytes); a bigger file is refused rather than read.
inline constexpr uintmax_t kMaxFileBytes = 16u << 20;
// Deepest nesting of lists and objects accepted. Deeper files are refused before they are
// parsed, so nothing that walks a value recursively can run out of stack.
inline constexpr int kMaxDepth = 64;

// An inclusive range of accepted numbers.
struct Range {
  double min;
  double max;
};

// One file being read and the shared list its problems go to.
class JsonFile {
 public:
  // name: the path shown in messages (relative to the data folder).
  JsonFile(std::string name, std::vector<std::string>& errors);

  // Reads and parses fullPath. False (with a message) when the file is missing or not a
  // regular file (never opened then), too big, nested deeper than kMaxDepth or not valid JSON;
  // the root is then null. A key given twice
  // in one object is reported (the last value is kept) but does not make it false.
  bool Load(const std::string& fullPath);
  // Parses text already in memory (tests, and Load).
  bool Parse(const std::string& text);

  const Json& root() const { return root_; }
  const std::string& name() const { return name_; }
  // Adds "<name>: <path>: <problem>" (or "<name>: <problem>" for an empty path).
  void Error(const std::string& path, const std::string& problem);
  // Moves the problems found so far to the end of errors and sends every later one there too
  // (a file loaded apart joins the shared list in its turn).
  void ReportTo(std::vector<std::string>& errors);

 private:
  std::string name_;
  std::vector<std::string>* errors_;
  Json root_;
};

// "a.b" / "a[3]" path building.
std::string Join(const std::string& path, const std::string& key);
std::string Index(const std::string& path, size_t index);
// A value for messages, by type and size only: numbers and booleans as written, a string
// quoted and cut to 40 characters, "a list of 3 values", "an object of 2 fields". Never walks
// into a list or object.
std::string Show(const Json& value);
// A number in its shortest form ("0.05", "50", "-1e+25").
std::string ShowNumber(double value);
// "0.05..50"
std::string ShowRange(const Range& range);

// True for a name safe to put into a path under the assets folder: letters, digits, '_',
// '-', '.', '/'; no empty, "." or ".." component; not absolute.
bool IsSafeRelativeName(const std::string& name);

// True when value is a finite number within range.
bool InRange(double value, const Range& range);
// Reports "<value> is outside <range>" (with `what`, when given, before the range) and returns
// false when value lies outside range.
bool CheckRange(JsonFile& file, const std::string& path, double value, const Range& range,
                const char* what = nullptr);

// Value readers: check the type (and range), report and return false when it is wrong.
bool ReadInt(JsonFile& file, const Json& value, const std::string& path, int32_t& out);
bool ReadFloat(JsonFile& file, const Json& value, const std::string& path, float& out);
bool ReadFloat(JsonFile& file, const Json& value, const std::string& path, float& out,
               const Range& range);
bool ReadBool(JsonFile& file, const Json& value, const std::string& path, bool& out);
bool ReadString(JsonFile& file, const Json& value, const std::string& path, std::string& out);
// [x, y], each in range when one is given
bool ReadVector2(JsonFile& file, const Json& value, const std::string& path, Vector2& out,
                 const std::optional<Range>& range = std::nullopt);
// [x, y, z], each in range when one is given
bool ReadVector3(JsonFile& file, const Json& value, const std::string& path, Vector3& out,
                 const std::optional<Range>& range = std::nullopt);
// [r, g, b, a], each 0..255
bool ReadColor32(JsonFile& file, const Json& value, const std::string& path, Color32& out);
// A name (null: "" = empty slot). Unsafe names are reported.
bool ReadName(JsonFile& file, const Json& value, const std::string& path,
              std::optional<std::string>& out);

// The fields of one JSON object: each is read once, and at the end every field that was not
// asked for is reported as unknown (a misspelt field name would otherwise be ignored).
// Fields whose name starts with '_' are comments and never reported.
class ObjectReader {
 public:
  ObjectReader(JsonFile& file, const Json& value, std::string path);
  ~ObjectReader();
  ObjectReader(const ObjectReader&) = delete;
  ObjectReader& operator=(const ObjectReader&) = delete;

  // The value was an object.
  bool valid() const { return valid_; }
  JsonFile& file() { return file_; }
  const std::string& path() const { return path_; }
  std::string PathOf(const char* key) const { return Join(path_, key); }

  // The field's value, or nullptr; a missing required field is reported as "missing".
  const Json* Get(const char* key, bool required = true);

  // Typed fields; an optional field that is absent keeps out unchanged (its default). A value
  // of the right type outside its range is reported and still stored (the content is refused
  // as a whole, and later rules see what was written).
  void Int(const char* key, int32_t& out, bool required = true);
  void Float(const char* key, float& out, bool required = true);
  void Float(const char* key, float& out, const Range& range, bool required = true);
  void Bool(const char* key, bool& out, bool required = true);
  void String(const char* key, std::string& out, bool required = true);
  void Vec2(const char* key, Vector2& out, bool required = true);
  void Vec2(const char* key, Vector2& out, const Range& range, bool required = true);
  void Vec3(const char* key, Vector3& out, bool required = true);
  void Vec3(const char* key, Vector3& out, const Range& range, bool required = true);
  void Color(const char* key, Color32& out, bool required = true);

  // The value of a list field when it is a list of at most maxCount entries; otherwise the
  // problem is reported and nullptr returned (nothing of an oversized list is read).
  const Json* ListValue(const char* key, size_t maxCount, bool required = true);

  // A list field of at most maxCount entries: each element is read by
  // element(value, path, out) into a new entry.
  template <class T, class Element>
  void List(const char* key, std::vector<T>& out, size_t maxCount, Element element,
            bool required = true) {
    const Json* value = ListValue(key, maxCount, required);
    if (value == nullptr) return;
    std::string path = PathOf(key);
    out.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
      T item{};
      element((*value)[i], Index(path, i), item);
      out.push_back(std::move(item));
    }
  }

 private:
  JsonFile& file_;
  const Json& value_;
  std::string path_;
  bool valid_;
  std::vector<const Json*> read_;  // the fields' values handed out by Get
};

}  // namespace json_reader
