// FieldWriter: how a component lists its public fields in a state dump. A component overrides
// Component::DescribeFields and calls one function per field; the writer turns them into the
// members of one JSON object. References to scene objects are written as their ids (null when
// empty), so a dump can be followed from field to object.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"

class Component;
class GameObject;
class Transform;

class FieldWriter {
 public:
  void Int(std::string_view name, int64_t value);
  void Float(std::string_view name, double value);
  void Bool(std::string_view name, bool value);
  void String(std::string_view name, std::string_view value);
  void Vec2(std::string_view name, Vector2 value);
  void Vec3(std::string_view name, Vector3 value);
  void Col(std::string_view name, Color value);
  // Id of the object, or null.
  void Ref(std::string_view name, const GameObject* object);
  // Id of the object the transform or component belongs to, or null.
  void Ref(std::string_view name, const Transform* transform);
  void Ref(std::string_view name, const Component* component);
  void Ints(std::string_view name, std::span<const int32_t> values);
  void Floats(std::string_view name, std::span<const float> values);
  // An array of references; T is GameObject, Transform or a component type.
  template <class Range>
  void Refs(std::string_view name, const Range& references) {
    BeginArray(name);
    for (const auto* r : references) RefValue(r);
    EndArray();
  }
  // A nested object (e.g. one component) or array; every Begin needs its End.
  void BeginObject(std::string_view name);
  void EndObject();
  void BeginArray(std::string_view name);
  void EndArray();

  // Array elements (inside BeginArray/EndArray).
  void IntValue(int64_t value);
  void FloatValue(double value);
  void RefValue(const GameObject* object);
  void RefValue(const Transform* transform);
  void RefValue(const Component* component);
  void BeginObjectValue();
  void BeginArrayValue();

  // The JSON text written so far.
  const std::string& text() const { return out_; }

  // Appends value as a JSON string literal (quotes and escapes) to out.
  static void AppendQuoted(std::string& out, std::string_view value);
  // Appends a float the way dumps show them: shortest form that reads back the same; NaN and
  // infinities as null.
  static void AppendNumber(std::string& out, double value);

 private:
  void Key(std::string_view name);
  void Separator();
  void Null();
  std::string out_;
  bool first_ = true;  // no member written yet at the current nesting level
};
