// Defensive JSON reading for content files.
#include "platform/formats/json_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace json_reader {

JsonFile::JsonFile(std::string name, std::vector<std::string>& errors)
    : name_(std::move(name)), errors_(errors) {}

bool JsonFile::Load(const std::string& fullPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullPath, ec)) {
    Error("", "file not found");
    return false;
  }
  uintmax_t size = std::filesystem::file_size(fullPath, ec);
  if (ec || size > kMaxFileBytes) {
    Error("", ec ? "cannot read the file" : "file is larger than 16 MiB");
    return false;
  }
  std::ifstream in(fullPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    Error("", "cannot read the file");
    return false;
  }
  return Parse(text.str());
}

bool JsonFile::Parse(const std::string& text) {
  size_t offset = 0;
  try {
    root_ = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    // e.byte is 1-based: the byte at which the parser gave up.
    offset = std::min(text.size(), e.byte > 0 ? e.byte - 1 : 0);
  } catch (const std::exception&) {
    offset = text.size();
  }
  root_ = nullptr;
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  Error("",
        "malformed JSON near line " + std::to_string(line) + ", column " + std::to_string(column));
  return false;
}

void JsonFile::Error(const std::string& path, const std::string& problem) {
  errors_.push_back(path.empty() ? name_ + ": " + problem : name_ + ": " + path + ": " + problem);
}

std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::string Show(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr size_t kMax = 40;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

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
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ReadInt(JsonFile& file, const Json& value, const std::string& path, int32_t& out) {
  if (value.is_number_integer()) {
    // Unsigned values above the signed range are stored as unsigned: compare both ways.
    if (value.is_number_unsigned()) {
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
    file.Error(path, Show(value) + " is outside the 32-bit range");
    return false;
  }
  file.Error(path, "expected a whole number, found " + Show(value));
  return false;
}

bool ReadFloat(JsonFile& file, const Json& value, const std::string& path, float& out) {
  if (value.is_number()) {
    double v = value.get<double>();
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(v);
      return true;
    }
    file.Error(path, Show(value) + " is outside the float range");
    return false;
  }
  file.Error(path, "expected a number, found " + Show(value));
  return false;
}

bool ReadBool(JsonFile& file, const Json& value, const std::string& path, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return true;
  }
  file.Error(path, "expected true or false, found " + Show(value));
  return false;
}

bool ReadString(JsonFile& file, const Json& value, const std::string& path, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
    return true;
  }
  file.Error(path, "expected a string, found " + Show(value));
  return false;
}

namespace {
bool ReadNumbers(JsonFile& file, const Json& value, const std::string& path, size_t count,
                 const char* shape, float* out) {
  if (!value.is_array() || value.size() != count) {
    file.Error(path, std::string("expected ") + shape + ", found " + Show(value));
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < count; ++i) ok = ReadFloat(file, value[i], Index(path, i), out[i]) && ok;
  return ok;
}
}  // namespace

bool ReadVector2(JsonFile& file, const Json& value, const std::string& path, Vector2& out) {
  float v[2] = {0, 0};
  if (!ReadNumbers(file, value, path, 2, "[x, y]", v)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVector3(JsonFile& file, const Json& value, const std::string& path, Vector3& out) {
  float v[3] = {0, 0, 0};
  if (!ReadNumbers(file, value, path, 3, "[x, y, z]", v)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor32(JsonFile& file, const Json& value, const std::string& path, Color32& out) {
  if (!value.is_array() || value.size() != 4) {
    file.Error(path, "expected [r, g, b, a], found " + Show(value));
    return false;
  }
  uint8_t channels[4] = {0, 0, 0, 0};
  bool ok = true;
  for (size_t i = 0; i < 4; ++i) {
    int32_t c = 0;
    if (!ReadInt(file, value[i], Index(path, i), c)) {
      ok = false;
    } else if (c < 0 || c > 255) {
      file.Error(Index(path, i), std::to_string(c) + " is not a colour channel (0..255)");
      ok = false;
    } else {
      channels[i] = static_cast<uint8_t>(c);
    }
  }
  if (ok) out = {channels[0], channels[1], channels[2], channels[3]};
  return ok;
}

bool ReadName(JsonFile& file, const Json& value, const std::string& path,
              std::optional<std::string>& out) {
  out.reset();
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

ObjectReader::ObjectReader(JsonFile& file, const Json& value, std::string path)
    : file_(file), value_(value), path_(std::move(path)), valid_(value.is_object()) {
  if (!valid_) file_.Error(path_, "expected an object, found " + Show(value));
}

ObjectReader::~ObjectReader() {
  if (!valid_) return;
  for (const auto& [key, unused] : value_.items()) {
    (void)unused;
    if (!key.empty() && key[0] == '_') continue;
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end())
      file_.Error(Join(path_, key), "unknown field");
  }
}

const Json* ObjectReader::Get(const char* key, bool required) {
  asked_.emplace_back(key);
  if (!valid_) return nullptr;
  auto it = value_.find(key);
  if (it == value_.end()) {
    if (required) file_.Error(PathOf(key), "missing");
    return nullptr;
  }
  return &*it;
}

void ObjectReader::Int(const char* key, int32_t& out, bool required) {
  if (const Json* v = Get(key, required)) ReadInt(file_, *v, PathOf(key), out);
}
void ObjectReader::Float(const char* key, float& out, bool required) {
  if (const Json* v = Get(key, required)) ReadFloat(file_, *v, PathOf(key), out);
}
void ObjectReader::Bool(const char* key, bool& out, bool required) {
  if (const Json* v = Get(key, required)) ReadBool(file_, *v, PathOf(key), out);
}
void ObjectReader::String(const char* key, std::string& out, bool required) {
  if (const Json* v = Get(key, required)) ReadString(file_, *v, PathOf(key), out);
}
void ObjectReader::Vec2(const char* key, Vector2& out, bool required) {
  if (const Json* v = Get(key, required)) ReadVector2(file_, *v, PathOf(key), out);
}
void ObjectReader::Vec3(const char* key, Vector3& out, bool required) {
  if (const Json* v = Get(key, required)) ReadVector3(file_, *v, PathOf(key), out);
}
void ObjectReader::Color(const char* key, Color32& out, bool required) {
  if (const Json* v = Get(key, required)) ReadColor32(file_, *v, PathOf(key), out);
}

}  // namespace json_reader
