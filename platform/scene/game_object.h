// GameObject: a scene object with a name, a tag, an active flag, one Transform and its
// components. Objects are owned by the world; code holds raw pointers within a frame and
// ObjectHandles across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/transform.h"

class GameObject {
 public:
  // Makes a new active root object in the current scene.
  static GameObject* Create(std::string name = "GameObject");
  // Marks an object (and its children) for destruction at the end of the frame. Null is ignored.
  static void Destroy(GameObject* object);
  // First active object with that name, or nullptr.
  static GameObject* Find(const std::string& name);
  // First active object carrying that tag, or nullptr.
  static GameObject* FindWithTag(std::string_view tag);
  // Keeps this root object (and its children) alive through scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Own active flag.
  bool activeSelf() const { return activeSelf_; }
  // Active and every ancestor active: only such objects get calls.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changes the own flag; components below get OnEnable/OnDisable (and Awake on first
  // activation) at once.
  void SetActive(bool active);

  // A handle that goes stale when this object is destroyed.
  ObjectHandle handle() const { return handle_; }
  // Unique, increasing id (creation order); also the id used in state dumps.
  uint64_t id() const { return id_; }
  // True once Destroy has been called on it (it still exists until the end of the frame).
  bool IsDestroyed() const { return destroyed_; }
  bool survivesSceneLoad() const { return survivesSceneLoad_; }

  // Adds a component constructed with the given arguments and returns it. Outside a build
  // (template or scene) Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), HooksOf<T>(), component_type::RecordOf<T>());
    return raw;
  }
  // First component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  // First component of type T on this object or below it (depth first, child order).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.childCount(); ++i)
      if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  // Appends every component of type T on this object and below it to out.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (int i = 0; i < transform_.childCount(); ++i)
      transform_.GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // All components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component, uint8_t hooks, component_type::Record* type);
  // The per-frame hooks T overrides: a class that does not declare Update names
  // Component::Update, whose member pointer type is Component's own.
  template <class T>
  static constexpr uint8_t HooksOf() {
    using Plain = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), Plain>) hooks |= Component::kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>)
      hooks |= Component::kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) hooks |= Component::kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>)
      hooks |= Component::kHookLateUpdate;
    return hooks;
  }
  // Recomputes activeInHierarchy below this object and fires the enable/disable hooks.
  void RefreshActive();

  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  ObjectHandle handle_;
  uint64_t id_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool tornDown_ = false;  // OnDisable/OnDestroy have run; freed at the end of the flush.
  bool survivesSceneLoad_ = false;
};

// Shorthand used across the game.
inline Transform& Component::transform() const {
  return owner_->transform();
}
