// FieldWriter: a small streaming JSON writer for state dumps.
#include "platform/scene/field_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

// Bytes from 0x20 up that are not a quote or backslash are copied as they are, so UTF-8 text
// passes through unescaped.
void FieldWriter::AppendQuoted(std::string& out, std::string_view value) {
  out += '"';
  for (char c : value) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void FieldWriter::AppendNumber(std::string& out, double value) {
  // JSON has no spelling for NaN or infinity, and "%g" would print text a parser rejects.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The game's floats are 32-bit: print the shortest form that reads back as the same float,
  // so 0.55f shows as 0.55 rather than 0.550000011920929.
  const float asFloat = static_cast<float>(value);
  // True when narrowing to float loses nothing. Such values need only read back as the same float;
  // others, such as the double 0.55, must read back as the same double.
  const bool isFloat = static_cast<double>(asFloat) == value;
  char buf[32];
  // Tries one more significant digit each round: 0.55f prints as 0.6, which reads back
  // differently, then as 0.55, which matches and ends the loop. 17 digits are enough for any
  // finite double, so buf holds an exact form even if the last round is reached.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    if (isFloat ? std::strtof(buf, nullptr) == asFloat : std::strtod(buf, nullptr) == value) break;
  }
  out += buf;
}

// Writes the comma before an item rather than after it, so no trailing comma needs removing. One
// flag serves every nesting depth: opening a container sets it, and writing an item or closing a
// container clears it.
void FieldWriter::Separator() {
  if (!first_) out_ += ',';
  first_ = false;
}

// Leaves the output just after the colon, so the caller must append exactly one value without
// calling Separator again.
void FieldWriter::Key(std::string_view name) {
  Separator();
  AppendQuoted(out_, name);
  out_ += ':';
}

// Adds no comma itself; callers have already gone through Key or Separator.
void FieldWriter::Null() {
  out_ += "null";
}

void FieldWriter::Int(std::string_view name, int64_t value) {
  Key(name);
  out_ += std::to_string(value);
}

void FieldWriter::Float(std::string_view name, double value) {
  Key(name);
  AppendNumber(out_, value);
}

void FieldWriter::Bool(std::string_view name, bool value) {
  Key(name);
  out_ += value ? "true" : "false";
}

void FieldWriter::String(std::string_view name, std::string_view value) {
  Key(name);
  AppendQuoted(out_, value);
}

// Vectors and colours become plain arrays in component order, e.g. "name":[1,0.5].
void FieldWriter::Vec2(std::string_view name, Vector2 value) {
  BeginArray(name);
  FloatValue(value.x);
  FloatValue(value.y);
  EndArray();
}

void FieldWriter::Vec3(std::string_view name, Vector3 value) {
  BeginArray(name);
  FloatValue(value.x);
  FloatValue(value.y);
  FloatValue(value.z);
  EndArray();
}

void FieldWriter::Col(std::string_view name, Color value) {
  BeginArray(name);
  FloatValue(value.r);
  FloatValue(value.g);
  FloatValue(value.b);
  FloatValue(value.a);
  EndArray();
}

void FieldWriter::Ref(std::string_view name, const GameObject* object) {
  Key(name);
  if (object) {
    out_ += std::to_string(object->id());
  } else {
    Null();
  }
}

void FieldWriter::Ref(std::string_view name, const Transform* transform) {
  Ref(name, transform ? &transform->gameObject() : nullptr);
}

// Identifies the owning object, not the component: two components on one object give the same id.
void FieldWriter::Ref(std::string_view name, const Component* component) {
  Ref(name, component ? &component->gameObject() : nullptr);
}

void FieldWriter::Ints(std::string_view name, std::span<const int32_t> values) {
  BeginArray(name);
  for (int32_t v : values) IntValue(v);
  EndArray();
}

void FieldWriter::Floats(std::string_view name, std::span<const float> values) {
  BeginArray(name);
  for (float v : values) FloatValue(v);
  EndArray();
}

void FieldWriter::BeginObject(std::string_view name) {
  Key(name);
  out_ += '{';
  first_ = true;
}

void FieldWriter::EndObject() {
  out_ += '}';
  // The container just closed is itself an item of its parent, so the next sibling needs a comma
  // even if the container was empty, as in "a":{},"b":1.
  first_ = false;
}

void FieldWriter::BeginArray(std::string_view name) {
  Key(name);
  out_ += '[';
  first_ = true;
}

void FieldWriter::EndArray() {
  out_ += ']';
  first_ = false;
}

void FieldWriter::IntValue(int64_t value) {
  Separator();
  out_ += std::to_string(value);
}

void FieldWriter::FloatValue(double value) {
  Separator();
  AppendNumber(out_, value);
}

void FieldWriter::RefValue(const GameObject* object) {
  Separator();
  if (object) {
    out_ += std::to_string(object->id());
  } else {
    Null();
  }
}

void FieldWriter::RefValue(const Transform* transform) {
  Separator();
  if (transform) {
    out_ += std::to_string(transform->gameObject().id());
  } else {
    Null();
  }
}

void FieldWriter::RefValue(const Component* component) {
  Separator();
  if (component) {
    out_ += std::to_string(component->gameObject().id());
  } else {
    Null();
  }
}

// Closed by the same EndObject as a named object. As the first call on a new writer it opens the
// root object, since no comma is due yet.
void FieldWriter::BeginObjectValue() {
  Separator();
  out_ += '{';
  first_ = true;
}

void FieldWriter::BeginArrayValue() {
  Separator();
  out_ += '[';
  first_ = true;
}
