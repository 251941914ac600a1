// Defensive JSON reading for content files.
#include "platform/formats/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/assets.h"
#include "platform/formats/json_depth.h"

namespace json_reader {

// Keeps the address of the caller's list, not a copy, so that list must outlive this object or be
// replaced through ReportTo.
JsonFile::JsonFile(std::string name, std::vector<std::string>& errors)
    : name_(std::move(name)), errors_(&errors) {}

bool JsonFile::Load(const std::string& fullPath) {
  std::error_code ec;
  // Anything but a regular file is refused unread: a FIFO would block the read.
  if (const std::string problem = RegularFileProblem(fullPath); !problem.empty()) {
    Error("", problem == kFileNotThere ? "file not found" : problem);
    return false;
  }
  uintmax_t size = std::filesystem::file_size(fullPath, ec);
  if (ec || size > kMaxFileBytes) {
    Error("", ec ? "cannot read the file" : "file is larger than 16 MiB");
    return false;
  }
  std::ifstream in(fullPath, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad() || !in.is_open()) {
    Error("", "cannot read the file");
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  return Parse(text);
}

namespace {

// Line and column (1-based) of a byte offset.
std::string Where(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the value in the one pass over the text and reports every key given twice in one
// object, which the library's own parser would keep silently (the last value is kept here too),
// and where a malformed file stops.
class ValueBuilder {
 public:
  ValueBuilder(JsonFile& file, Json& root) : file_(file), root_(root) {}

  // Put returns the address of the stored value, never null, so these handlers always tell the
  // parser to go on. Only parse_error stops it.
  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v) != nullptr; }
  bool string(Json::string_t& v) { return Put(std::move(v)) != nullptr; }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }
  bool start_object(size_t) {
    // Put runs before the push, while the parent is still on top, so the new object lands in its
    // parent and then becomes the place for what follows.
    open_.push_back({Put(Json::value_t::object), nullptr, nullptr});
    return true;
  }
  bool key(Json::string_t& key) {
    Open& top = open_.back();
    // Adds a null member for a new key and leaves an existing one as it is; added tells the two
    // apart.
    auto [it, added] = top.value->get_ref<Json::object_t&>().try_emplace(std::move(key));
    if (!added) {
      // Reading goes on after this error. {"a": 1, "a": 2} reports "a: given twice" and ends with
      // a holding 2.
      file_.Error(Join(PathOfTop(), it->first), "given twice");
      it->second = nullptr;
    }
    // Remembers where the next value belongs: Put writes through member, and PathOfTop reads key.
    top.key = &it->first;
    top.member = &it->second;
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(size_t) {
    open_.push_back({Put(Json::value_t::array), nullptr, nullptr});
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
    // Returning false makes sax_parse return false; Parse turns the stored position into a line
    // and column.
    errorAt_ = position;
    return false;
  }

  // Byte (1-based) at which the parser gave up, or 0.
  size_t errorAt() const { return errorAt_; }

 private:
  // An open list or object and, for an object, the member being read and its key. Both live
  // in the object's map, whose nodes never move.
  struct Open {
    // May point at an element of a list's vector. That stays valid while the entry is open,
    // because nothing is appended to the parent until this entry is popped.
    Json* value;
    const std::string* key;
    Json* member;
  };

  // Stores a value where the text puts it: the root, the end of the open list, or the open
  // object's current member.
  template <class V>
  Json* Put(V&& v) {
    // Nothing is open, so this is the document's outermost value.
    if (open_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Open& top = open_.back();
    if (top.value->is_array()) {
      auto& list = top.value->get_ref<Json::array_t&>();
      list.emplace_back(std::forward<V>(v));
      // Taken after the append, which may have moved the earlier elements.
      return &list.back();
    }
    *top.member = Json(std::forward<V>(v));
    return top.member;
  }
  // Path of the innermost open list or object.
  std::string PathOfTop() const {
    // Each level but the last adds the step to its child: the current key of an object, or the
    // last index of a list, since the open child was appended last. In {"a": [{"b": 1, "b": 2}]}
    // this gives "a[0]", and key() joins "b" to it.
    std::string path;
    for (size_t i = 0; i + 1 < open_.size(); ++i)
      path = open_[i].value->is_object() ? Join(path, *open_[i].key)
                                         : Index(path, open_[i].value->size() - 1);
    return path;
  }

  JsonFile& file_;
  Json& root_;
  std::vector<Open> open_;
  size_t errorAt_ = 0;
};

}  // namespace

bool JsonFile::Parse(const std::string& text) {
  root_ = nullptr;
  if (size_t deep = FirstNestedDeeperThan(text, kMaxDepth); deep != std::string::npos) {
    Error("",
          "nested deeper than " + std::to_string(kMaxDepth) + " levels near " + Where(text, deep));
    return false;
  }
  size_t offset = text.size();
  try {
    ValueBuilder builder(*this, root_);
    if (Json::sax_parse(text, &builder)) return true;
    // errorAt is 1-based: the byte at which the parser gave up.
    offset = std::min(text.size(), builder.errorAt() > 0 ? builder.errorAt() - 1 : 0);
  } catch (const std::exception&) {
    root_ = nullptr;
  }
  root_ = nullptr;
  Error("", "malformed JSON near " + Where(text, offset));
  return false;
}

void JsonFile::Error(const std::string& path, const std::string& problem) {
  // Gives "name: problem" for the whole file and "name: path: problem" for one value.
  errors_->push_back(path.empty() ? name_ + ": " + problem : name_ + ": " + path + ": " + problem);
}

void JsonFile::ReportTo(std::vector<std::string>& errors) {
  // With the same list on both sides, the insert would read from the vector it is growing, and the
  // clear would then empty it.
  if (&errors == errors_) return;
  errors.insert(errors.end(), std::make_move_iterator(errors_->begin()),
                std::make_move_iterator(errors_->end()));
  errors_->clear();
  // Errors found from now on go to the new list too, so the old one need not outlive this call.
  errors_ = &errors;
}

std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Describes a value for an error message in bounded space: lists and objects by their size only,
// strings by their first 40 bytes, other values in full.
std::string Show(const Json& value) {
  constexpr size_t kMax = 40;
  auto count = [](size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  switch (value.type()) {
    case Json::value_t::array:
      return "a list of " + count(value.size(), "value", "values");
    case Json::value_t::object:
      return "an object of " + count(value.size(), "field", "fields");
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      // The cut at 40 bytes can split a UTF-8 character. The replace handler substitutes such
      // bytes, where the default would throw. dump also adds the quotes, so "..." follows the
      // closing one.
      std::string shown =
          Json(text.substr(0, kMax)).dump(-1, ' ', false, Json::error_handler_t::replace);
      return text.size() > kMax ? shown + "..." : shown;
    }
    case Json::value_t::number_float:
      return ShowNumber(value.get<double>());
    default:
      return value.dump();
  }
}

std::string ShowNumber(double value) {
  char buffer[64];
  // A value that is exactly a float (most come from float fields) reads best as one.
  float asFloat = static_cast<float>(value);
  // to_chars writes the shortest text that reads back as the same value. The float 0.1 held as a
  // double prints as "0.1" this way, not as 0.10000000149011612.
  auto [end, ec] = static_cast<double>(asFloat) == value
                       ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                       : std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string ShowRange(const Range& range) {
  return ShowNumber(range.min) + ".." + ShowNumber(range.max);
}

bool InRange(double value, const Range& range) {
  // Both ends belong to the range. The finite test matters when an end is infinite, as infinity
  // would otherwise pass.
  return std::isfinite(value) && value >= range.min && value <= range.max;
}

namespace {

// The readers below take the path as a function that makes it: a path is only written into a
// message, and most values read are fine.
template <class Path>
bool CheckRangeAt(JsonFile& file, const Path& path, double value, const Range& range,
                  const char* what = nullptr) {
  // Returns before any text is made, so path() is called only for a value that fails.
  if (InRange(value, range)) return true;
  std::string problem = ShowNumber(value) + " is outside " + ShowRange(range);
  if (what != nullptr) problem += std::string(" (") + what + ")";
  file.Error(path(), problem);
  return false;
}

template <class Path>
bool IntAt(JsonFile& file, const Json& value, const Path& path, int32_t& out) {
  // True for signed and unsigned storage alike. A number written as 2.0 is stored as floating
  // point, so it is refused as not whole.
  if (value.is_number_integer()) {
    // Unsigned values above the signed range are stored as unsigned: compare both ways.
    if (value.is_number_unsigned()) {
      // The parser stores numbers without a minus sign this way. 3000000000 is above 2147483647,
      // so it falls through to the range error and out keeps its old value.
      auto v = value.get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        out = static_cast<int32_t>(v);
        return true;
      }
    } else {
      auto v = value.get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        out = static_cast<int32_t>(v);
        return true;
      }
    }
    file.Error(path(), Show(value) + " is outside the 32-bit range");
    return false;
  }
  file.Error(path(), "expected a whole number, found " + Show(value));
  return false;
}

template <class Path>
bool FloatAt(JsonFile& file, const Json& value, const Path& path, float& out) {
  // Whole numbers are accepted as well and converted.
  if (value.is_number()) {
    double v = value.get<double>();
    // Tested as a double first, because converting a value beyond the float range is undefined.
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(v);
      return true;
    }
    file.Error(path(), Show(value) + " is outside the float range");
    return false;
  }
  file.Error(path(), "expected a number, found " + Show(value));
  return false;
}

template <class Path>
bool FloatAt(JsonFile& file, const Json& value, const Path& path, float& out, const Range& range) {
  // The range is tested on the converted float, after out has been written. A false result from
  // the range test therefore leaves the refused value in out.
  return FloatAt(file, value, path, out) && CheckRangeAt(file, path, out, range);
}

template <class Path>
bool BoolAt(JsonFile& file, const Json& value, const Path& path, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return true;
  }
  file.Error(path(), "expected true or false, found " + Show(value));
  return false;
}

template <class Path>
bool StringAt(JsonFile& file, const Json& value, const Path& path, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
    return true;
  }
  file.Error(path(), "expected a string, found " + Show(value));
  return false;
}

template <class Path>
bool NumbersAt(JsonFile& file, const Json& value, const Path& path, size_t count, const char* shape,
               const std::optional<Range>& range, float* out) {
  // Without the exact length no element is read and out is left alone.
  if (!value.is_array() || value.size() != count) {
    file.Error(path(), std::string("expected ") + shape + ", found " + Show(value));
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < count; ++i) {
    // Builds the element's path, such as "pos[1]", only if an error needs it.
    auto element = [&] { return Index(path(), i); };
    bool read = FloatAt(file, value[i], element, out[i]);
    if (read && range) read = CheckRangeAt(file, element, out[i], *range);
    // Goes on after a bad element, so one pass reports every wrong number in the list.
    ok = read && ok;
  }
  return ok;
}

template <class Path>
bool Vector2At(JsonFile& file, const Json& value, const Path& path, Vector2& out,
               const std::optional<Range>& range) {
  float v[2] = {0, 0};
  bool ok = NumbersAt(file, value, path, 2, "[x, y]", range, v);
  // Assigned even on failure, with 0 for a component that could not be read: [1, "x"] returns
  // false and leaves (1, 0).
  out = {v[0], v[1]};
  return ok;
}

template <class Path>
bool Vector3At(JsonFile& file, const Json& value, const Path& path, Vector3& out,
               const std::optional<Range>& range) {
  float v[3] = {0, 0, 0};
  bool ok = NumbersAt(file, value, path, 3, "[x, y, z]", range, v);
  // As with Vector2At, out is replaced on failure too, and a list of the wrong length gives (0, 0,
  // 0).
  out = {v[0], v[1], v[2]};
  return ok;
}

template <class Path>
bool Color32At(JsonFile& file, const Json& value, const Path& path, Color32& out) {
  if (!value.is_array() || value.size() != 4) {
    file.Error(path(), "expected [r, g, b, a], found " + Show(value));
    return false;
  }
  uint8_t channels[4] = {0, 0, 0, 0};
  bool ok = true;
  for (size_t i = 0; i < 4; ++i) {
    auto element = [&] { return Index(path(), i); };
    int32_t c = 0;
    if (!IntAt(file, value[i], element, c)) {
      ok = false;
    } else if (c < 0 || c > 255) {
      // Separate from the IntAt error, so 300 is reported as a bad channel and not as a wrong
      // type.
      file.Error(element(), std::to_string(c) + " is not a colour channel (0..255)");
      ok = false;
    } else {
      channels[i] = static_cast<uint8_t>(c);
    }
  }
  // All or nothing, unlike the vectors: one bad channel leaves the caller's colour unchanged.
  if (ok) out = {channels[0], channels[1], channels[2], channels[3]};
  return ok;
}

// A path already written out.
struct Written {
  // Refers to the caller's string, so a Written must not outlive the call it is made for.
  const std::string& path;
  const std::string& operator()() const { return path; }
};

}  // namespace

bool CheckRange(JsonFile& file, const std::string& path, double value, const Range& range,
                const char* what) {
  return CheckRangeAt(file, Written{path}, value, range, what);
}

// Accepts slash-separated parts of ASCII letters, digits, "_", "-" and ".". A blank, colon or
// backslash fails the character test, and a slash at either end fails at once.
bool IsSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string part =
        name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Compares whole parts: "a/../b" fails on its second part and "a//b" on an empty one, while
    // "a..b" passes.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// This and the readers after it wrap a finished path in Written, so they share their checks and
// messages with ObjectReader, which passes a PathMaker.
bool ReadInt(JsonFile& file, const Json& value, const std::string& path, int32_t& out) {
  return IntAt(file, value, Written{path}, out);
}
bool ReadFloat(JsonFile& file, const Json& value, const std::string& path, float& out) {
  return FloatAt(file, value, Written{path}, out);
}
bool ReadFloat(JsonFile& file, const Json& value, const std::string& path, float& out,
               const Range& range) {
  return FloatAt(file, value, Written{path}, out, range);
}
bool ReadBool(JsonFile& file, const Json& value, const std::string& path, bool& out) {
  return BoolAt(file, value, Written{path}, out);
}
bool ReadString(JsonFile& file, const Json& value, const std::string& path, std::string& out) {
  return StringAt(file, value, Written{path}, out);
}
bool ReadVector2(JsonFile& file, const Json& value, const std::string& path, Vector2& out,
                 const std::optional<Range>& range) {
  return Vector2At(file, value, Written{path}, out, range);
}
bool ReadVector3(JsonFile& file, const Json& value, const std::string& path, Vector3& out,
                 const std::optional<Range>& range) {
  return Vector3At(file, value, Written{path}, out, range);
}
bool ReadColor32(JsonFile& file, const Json& value, const std::string& path, Color32& out) {
  return Color32At(file, value, Written{path}, out);
}

bool ReadName(JsonFile& file, const Json& value, const std::string& path,
              std::optional<std::string>& out) {
  // Cleared first, so a refused name leaves out empty, not holding an earlier one.
  out.reset();
  // Null and the empty string both mean no name, and both succeed.
  if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return true;
  if (!value.is_string()) {
    file.Error(path, "expected a name or null, found " + Show(value));
    return false;
  }
  std::string name = value.get<std::string>();
  if (!IsSafeRelativeName(name)) {
    file.Error(path, Show(value) + " is not a valid name (letters, digits, _ - . /, no ..)");
    return false;
  }
  out = std::move(name);
  return true;
}

namespace {
// The path of one field of an object being read.
struct PathMaker {
  // Holds the reader and key by reference and pointer, and joins them into a path only when a
  // message is written.
  const ObjectReader& object;
  const char* key;
  std::string operator()() const { return object.PathOf(key); }
};
}  // namespace

ObjectReader::ObjectReader(JsonFile& file, const Json& value, std::string path)
    : file_(file), value_(value), path_(std::move(path)), valid_(value.is_object()) {
  // A value of the wrong kind gives this one error. With valid_ false, Get returns null without a
  // message and the destructor skips its check, so no further errors pile up.
  if (!valid_) {
    file_.Error(path_, "expected an object, found " + Show(value));
    return;
  }
  read_.reserve(value.size());
}

// Reports the fields nobody asked for, so the error list is complete only once the reader has gone
// out of scope. All wanted fields must be asked for before then.
ObjectReader::~ObjectReader() {
  if (!valid_) return;
  // A field asked for is one whose value was handed out.
  for (const auto& [key, member] : value_.get_ref<const Json::object_t&>()) {
    // A key starting with an underscore is never reported as unknown.
    if (!key.empty() && key[0] == '_') continue;
    // Compares addresses, not names: Get stored the address of the very member it handed out.
    if (std::find(read_.begin(), read_.end(), &member) == read_.end())
      file_.Error(Join(path_, key), "unknown field");
  }
}

const Json* ObjectReader::Get(const char* key, bool required) {
  if (!valid_) return nullptr;
  auto it = value_.find(key);
  if (it == value_.end()) {
    // An absent optional field is no error, and the caller's value stays as it was.
    if (required) file_.Error(PathOf(key), "missing");
    return nullptr;
  }
  // Noted before the type is checked, so a field of the wrong type gives one error and is not
  // reported as unknown as well.
  read_.push_back(&*it);
  return &*it;
}

// The typed readers return nothing. Failure shows only in the file's error list, so callers set
// out to its default beforehand.
void ObjectReader::Int(const char* key, int32_t& out, bool required) {
  if (const Json* v = Get(key, required)) IntAt(file_, *v, PathMaker{*this, key}, out);
}
void ObjectReader::Float(const char* key, float& out, bool required) {
  if (const Json* v = Get(key, required)) FloatAt(file_, *v, PathMaker{*this, key}, out);
}
void ObjectReader::Bool(const char* key, bool& out, bool required) {
  if (const Json* v = Get(key, required)) BoolAt(file_, *v, PathMaker{*this, key}, out);
}
void ObjectReader::String(const char* key, std::string& out, bool required) {
  if (const Json* v = Get(key, required)) StringAt(file_, *v, PathMaker{*this, key}, out);
}
void ObjectReader::Float(const char* key, float& out, const Range& range, bool required) {
  if (const Json* v = Get(key, required)) FloatAt(file_, *v, PathMaker{*this, key}, out, range);
}
void ObjectReader::Vec2(const char* key, Vector2& out, bool required) {
  if (const Json* v = Get(key, required))
    Vector2At(file_, *v, PathMaker{*this, key}, out, std::nullopt);
}
void ObjectReader::Vec2(const char* key, Vector2& out, const Range& range, bool required) {
  if (const Json* v = Get(key, required)) Vector2At(file_, *v, PathMaker{*this, key}, out, range);
}
void ObjectReader::Vec3(const char* key, Vector3& out, bool required) {
  if (const Json* v = Get(key, required))
    Vector3At(file_, *v, PathMaker{*this, key}, out, std::nullopt);
}
void ObjectReader::Vec3(const char* key, Vector3& out, const Range& range, bool required) {
  if (const Json* v = Get(key, required)) Vector3At(file_, *v, PathMaker{*this, key}, out, range);
}
void ObjectReader::Color(const char* key, Color32& out, bool required) {
  if (const Json* v = Get(key, required)) Color32At(file_, *v, PathMaker{*this, key}, out);
}

// Null covers an absent field, a value that is not a list and a list that is too long. An absent
// optional field is the one case that adds no error.
const Json* ObjectReader::ListValue(const char* key, size_t maxCount, bool required) {
  const Json* value = Get(key, required);
  if (value == nullptr) return nullptr;
  if (!value->is_array()) {
    file_.Error(PathOf(key), "expected a list, found " + Show(*value));
    return nullptr;
  }
  // A list of exactly maxCount entries passes; a longer one is refused whole, not cut short.
  if (value->size() > maxCount) {
    file_.Error(PathOf(key),
                std::to_string(value->size()) + " entries; at most " + std::to_string(maxCount));
    return nullptr;
  }
  return value;
}

}  // namespace json_reader
