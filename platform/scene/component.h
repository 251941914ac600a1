// Component: a behaviour attached to a scene object, called by the engine at its lifecycle
// points. Game components derive from it and override only the hooks they need.
#pragma once

#include <cstdint>

class GameObject;
class Transform;
namespace component_type {
struct Record;
}
class Collider2D;
class FieldWriter;
struct Collision2D;

class Component {
 public:
  // Bits of the per-frame hooks a component class overrides.
  enum Hook : uint8_t {
    kHookStart = 1,
    kHookFixedUpdate = 2,
    kHookUpdate = 4,
    kHookLateUpdate = 8
  };

  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The object this component is attached to.
  GameObject& gameObject() const { return *owner_; }
  // False only while a component is being constructed, before it is added to its object.
  bool isAttached() const { return owner_ != nullptr; }
  Transform& transform() const;

  // The component's own switch; a disabled component gets no Update or LateUpdate, and
  // physics or rendering components leave their system while disabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks, in call order. Awake runs once, when the object is first active (for
  // objects made by a template or a scene build: when the build is complete). OnEnable and
  // OnDisable follow every change of isActiveAndEnabled. Start runs once, before the first
  // Update. OnDestroy runs when the object is destroyed at the end of the frame.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Runs once for a component made by a template or a scene build, when the build is complete
  // and before any of its Awake calls, whether or not the object is active: where storage sized
  // by fields the build set is made, so that a pooled object's first activation allocates
  // nothing. Components made outside a build do not get it.
  virtual void OnBuilt() {}

  // Physics hooks, called after the physics step that produced them.
  // A solid contact began with another collider.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  // A trigger collider (this object's or the other's) began to overlap another collider.
  virtual void OnTriggerEnter2D(Collider2D&) {}

  // Pointer hooks for a press that began on one of this object's colliders: OnMouseDown on the
  // press, OnMouseDrag every frame while held, OnMouseUp when released (wherever the pointer is).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  // State dumps: writes the component's public fields, one writer call per field. Components
  // without fields to show keep the empty default.
  virtual void DescribeFields(FieldWriter&) const {}

  // The record of the component's exact class (component_type.h); set when it is added.
  component_type::Record* typeRecord() const { return type_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  component_type::Record* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;            // OnEnable has run without a matching OnDisable.
  bool queuedForStart_ = false;  // In the world's list of components waiting for Start.
  // Which of Start, FixedUpdate, Update and LateUpdate the concrete class overrides (see
  // GameObject::AddComponent): the world only calls and iterates what is overridden.
  uint8_t hooks_ = 0xFF;
  // Which of the world's per-frame lists (by hook bit) hold this component, and its place in
  // creation order there.
  uint8_t inPassLists_ = 0;
  uint64_t creation_ = 0;
};
