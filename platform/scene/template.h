// Templates: object trees made by a build function (what an editor would store as a prefab),
// registered by name so content files can refer to them.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"

class GameObject;
class Transform;

struct Template {
  std::string name;
  // Makes the object tree and returns its root. Runs inside a build, so Awake and OnEnable of
  // the new components wait until the tree is complete.
  std::function<GameObject*()> build;
};

// Makes a copy of a template at a world position and rotation, optionally under a parent
// (world pose kept). Returns the root; nullptr (with an authoring error) for an empty template.
GameObject* Instantiate(const Template& source, const Vector3& position, Quaternion rotation,
                        Transform* parent = nullptr);
// Makes a copy at the pose its build function gives it, optionally under a parent.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

// Name -> template lookup for content references.
struct TemplateRegistry {
  // Adds or replaces a template under its name.
  static void Register(Template source);
  // The template of that name, or nullptr.
  static const Template* Find(const std::string& name);
  // Removes every template (tests).
  static void Clear();
};
