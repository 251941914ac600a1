// Templates: instantiation inside a build, and the name registry.
#include "platform/scene/template.h"

#include <map>
#include <memory>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {
// Created on first call, so registering from another file's static initialiser works whatever the
// initialisation order.
std::map<std::string, std::unique_ptr<Template>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>> registry;
  return registry;
}

// A null position or rotation keeps what the build function set; this is how the two Instantiate
// overloads differ.
GameObject* Build(const Template& source, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
  if (!source.build) {
    LogAuthoringError("template '%s' has no build function", source.name.c_str());
    return nullptr;
  }
  World& world = World::Get();
  world.BeginBuild();
  GameObject* root = source.build();
  if (root != nullptr) {
    if (position != nullptr) root->transform().SetPosition(*position);
    if (rotation != nullptr) root->transform().SetRotation(rotation->z);
    // Parenting comes after posing and keeps the world pose, so the requested position holds
    // whatever the parent's own transform is.
    if (parent != nullptr) root->transform().SetParent(parent, true);
  }
  // Reached even when the build function returned null, so each BeginBuild here gets its EndBuild.
  world.EndBuild();
  return root;
}
}  // namespace

GameObject* Instantiate(const Template& source, const Vector3& position, Quaternion rotation,
                        Transform* parent) {
  return Build(source, parent, &position, &rotation);
}

GameObject* Instantiate(const Template& source, Transform* parent) {
  return Build(source, parent, nullptr, nullptr);
}

void TemplateRegistry::Register(Template source) {
  // Looks up the name before source is moved from. An unknown name yields an empty slot, filled
  // below.
  auto& slot = Registry()[source.name];
  // Content holds pointers to registered templates: a re-registration replaces the build
  // function in place so those pointers stay valid.
  if (slot) {
    *slot = std::move(source);
  } else {
    slot = std::make_unique<Template>(std::move(source));
  }
}

const Template* TemplateRegistry::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

void TemplateRegistry::Clear() {
  // Frees the templates, so pointers obtained from Find must not be used afterwards.
  Registry().clear();
}
