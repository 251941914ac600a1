// World: object ownership, handles and the lifecycle passes.
//
// Every loop below walks by index and re-reads the size, because hooks may create objects,
// add components or destroy things while the loop runs.
#include "platform/world.h"

#include <algorithm>

World& World::Get() {
  static World world;
  return world;
}

GameObject* ObjectHandle::Get() const {
  return World::Get().Resolve(*this);
}

GameObject* World::Resolve(ObjectHandle handle) const {
  if (handle.slot == 0 || handle.slot >= slotObjects_.size()) return nullptr;
  if (slotGenerations_[handle.slot] != handle.generation) return nullptr;
  return slotObjects_[handle.slot];
}

GameObject* World::NewObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slotObjects_[slot] = raw;
  } else {
    slot = static_cast<uint32_t>(slotObjects_.size());
    slotObjects_.push_back(raw);
    slotGenerations_.push_back(1);
  }
  raw->handle_ = {slot, slotGenerations_[slot]};
  raw->id_ = nextId_++;
  objects_.push_back(std::move(object));
  return raw;
}

void World::Register(Component* component) {
  components_.push_back(component);
  GameObject& owner = component->gameObject();
  if (InBuild()) {
    pendingBuild_.push_back(component);
  } else if (owner.activeInHierarchy()) {
    Activate(*component);
  }
}

void World::Activate(Component& component) {
  if (component.gameObject().IsDestroyed()) return;
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  // Awake may have switched the object or the component off.
  if (component.enabled_ && !component.live_ && component.gameObject().activeInHierarchy()) {
    component.live_ = true;
    if (!component.started_) pendingStart_.push_back(&component);
    component.OnEnable();
  }
}

void World::Deactivate(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  component.OnDisable();
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  for (size_t i = 0; i < pendingBuild_.size(); ++i) {
    Component* c = pendingBuild_[i];
    if (c->gameObject().activeInHierarchy()) Activate(*c);
  }
  pendingBuild_.clear();
}

void World::RunStart() {
  // Components made live during a Start are started in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c == nullptr || c->started_) continue;
    if (!c->live_) continue;  // Switched off before its Start: it stays pending.
    c->started_ = true;
    pendingStart_[i] = nullptr;
    c->Start();
  }
  std::erase_if(pendingStart_, [](Component* c) { return c == nullptr || c->started_; });
}

void World::RunFixedUpdate() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->started_ && c->live_) c->FixedUpdate();
  }
}

void World::RunUpdate() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->started_ && c->live_) c->Update();
  }
}

void World::RunLateUpdate() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->started_ && c->live_) c->LateUpdate();
  }
}

void World::MarkDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  destroyQueue_.push_back(&object);
  for (int i = 0; i < object.transform_.childCount(); ++i)
    MarkDestroyed(object.transform_.GetChild(i)->gameObject());
}

void World::DestroyNow(GameObject& object) {
  // Children first is not needed: every marked object is in the queue; here we only tear
  // down this one.
  for (auto& c : object.components_) Deactivate(*c);
  for (auto& c : object.components_)
    if (c->awoken_) c->OnDestroy();
  for (auto& c : object.components_) {
    auto it = std::find(components_.begin(), components_.end(), c.get());
    if (it != components_.end()) *it = nullptr;
    std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(),
                 static_cast<Component*>(nullptr));
    std::replace(pendingBuild_.begin(), pendingBuild_.end(), c.get(),
                 static_cast<Component*>(nullptr));
  }
  std::erase(pendingBuild_, nullptr);
  componentsDirty_ = true;
  uint32_t slot = object.handle_.slot;
  slotObjects_[slot] = nullptr;
  ++slotGenerations_[slot];
  freeSlots_.push_back(slot);
}

void World::FlushDestroyed() {
  if (destroyQueue_.empty()) return;
  // OnDestroy hooks may destroy more objects: keep going until the queue is dry.
  while (!destroyQueue_.empty()) {
    // Swapping with a kept buffer keeps both capacities: no allocation per destroying frame.
    // A flush from inside an OnDestroy (an immediate scene load) uses its own buffer.
    std::vector<GameObject*> nestedBatch;
    std::vector<GameObject*>& batch = flushing_ ? nestedBatch : flushBatch_;
    bool outer = !flushing_;
    flushing_ = true;
    batch.clear();
    batch.swap(destroyQueue_);
    for (GameObject* o : batch) {
      Transform* parent = o->transform_.parent();
      if (parent != nullptr && !parent->gameObject().destroyed_)
        o->transform_.SetParent(nullptr, true);
    }
    for (GameObject* o : batch) DestroyNow(*o);
    if (outer) flushing_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) {
      if (!o->destroyed_) return false;
      // Unlink from a parent that is going too, so no dangling child pointers stay behind.
      o->transform_.parent_ = nullptr;
      o->transform_.children_.clear();
      return true;
    });
  }
  CompactComponents();
}

void World::CompactComponents() {
  if (!componentsDirty_) return;
  std::erase(components_, nullptr);
  std::erase(pendingStart_, nullptr);
  componentsDirty_ = false;
}

void World::DestroySceneObjects() {
  for (auto& o : objects_) {
    // A survivor's whole tree survives: only roots carry the mark.
    const Transform* root = &o->transform_;
    while (root->parent() != nullptr) root = root->parent();
    if (!root->gameObject().survivesSceneLoad_) MarkDestroyed(*o);
  }
  FlushDestroyed();
}

void World::DestroyAll() {
  for (auto& o : objects_) MarkDestroyed(*o);
  FlushDestroyed();
  pendingStart_.clear();
  pendingBuild_.clear();
  buildDepth_ = 0;
}
