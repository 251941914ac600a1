// World: owns every scene object, drives the component lifecycle and applies end-of-frame
// destruction. One per process; the engine loop and tests reach it through World::Get().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/game_object.h"

class World {
 public:
  // Inline: handles are resolved many times a frame (tweens, sequences, delayed calls).
  static World& Get() {
    static World world;
    return world;
  }

  // Objects and components made between BeginBuild and EndBuild (a template or a scene build)
  // get Awake/OnEnable only at the outermost EndBuild, once the whole tree is wired.
  void BeginBuild();
  void EndBuild();
  bool InBuild() const { return buildDepth_ > 0; }

  // Lifecycle passes of one frame. Inline: most frames start nothing, and many have no
  // FixedUpdate to call.
  void RunStart() {
    if (!pendingStart_.empty()) StartPending();
  }
  void RunFixedUpdate() {
    if (!fixedUpdaters_.entries.empty()) WalkFixedUpdaters();
  }
  void RunUpdate();
  void RunLateUpdate();
  // Destroys what was marked during the frame (OnDisable, OnDestroy, then freed).
  void FlushDestroyed();
  // Destroys at once every object not marked to survive scene loads.
  void DestroySceneObjects();
  // Destroys at once every object, survivors included (a new run, or a test).
  void DestroyAll();

  // Live objects in creation order (destroyed ones are gone after the flush).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }
  // Total objects ever made; benchmarks and tests use it to see what a phase created.
  uint64_t objectsCreated() const { return nextId_ - 1; }
  // Objects torn down so far: while it stays the same, every handle that resolved still does.
  uint64_t objectsTornDown() const { return tornDownCount_; }
  GameObject* Resolve(ObjectHandle handle) const {
    if (handle.slot == 0 || handle.slot >= slotObjects_.size()) return nullptr;
    if (slotGenerations_[handle.slot] != handle.generation) return nullptr;
    return slotObjects_[handle.slot];
  }

 private:
  friend class GameObject;
  friend class Component;
  GameObject* NewObject(std::string name);
  void Register(Component* component);
  void MarkDestroyed(GameObject& object);
  // Awake (first time) and OnEnable for a component that has become active and enabled.
  void Activate(Component& component);
  void Deactivate(Component& component);
  void DestroyNow(GameObject& object);
  // Drops the torn-down components from every list (nulls while a pass is walking a list).
  void ForgetTornDown();
  void CompactComponents();

  // The components live now (OnEnable run, no OnDisable since) that override one per-frame
  // hook, in creation order. A component joins when it goes live and leaves when it stops
  // being live; while a pass walks the list a leaver leaves a hole, removed after the walk, and
  // a joiner before the walk's place moves that place on, so a pass sees what a walk of every
  // component in creation order would.
  struct PassEntry {
    uint64_t creation;
    Component* component;  // nullptr: a hole
  };
  struct PassList {
    // Room for this many live at once is made with the world.
    explicit PassList(uint8_t h) : hook(h) { entries.reserve(1024); }
    uint8_t hook;
    std::vector<PassEntry> entries;
    static constexpr int kMaxWalks = 8;  // passes of one list nested in its own hooks
    size_t places[kMaxWalks] = {};
    int walks = 0;
    bool holes = false;
    uint64_t joins = 0;  // components that ever joined: a walk sees the list change by it
  };
  void StartPending();
  void WalkFixedUpdaters();
  void JoinPassLists(Component& component);
  void LeavePassLists(Component& component);
  // Calls hook on every started, live component of one list.
  template <class Hook>
  void RunPass(PassList& list, Hook hook);

  std::vector<std::unique_ptr<GameObject>> objects_;
  PassList fixedUpdaters_{Component::kHookFixedUpdate};
  PassList updaters_{Component::kHookUpdate};
  PassList lateUpdaters_{Component::kHookLateUpdate};
  uint64_t nextCreation_ = 1;
  std::vector<Component*> pendingStart_;  // live components that have not had Start
  std::vector<Component*> pendingBuild_;  // added during a build, waiting for EndBuild
  int passDepth_ = 0;                     // > 0 while a pass walks a list
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> flushBatch_;
  bool flushing_ = false;
  std::vector<GameObject*> slotObjects_{nullptr};
  std::vector<uint32_t> slotGenerations_{0};
  std::vector<uint32_t> freeSlots_;
  uint64_t nextId_ = 1;
  uint64_t tornDownCount_ = 0;
  int buildDepth_ = 0;
  bool componentsDirty_ = false;
};
