// World: object ownership, handles and the lifecycle passes.
//
// Every loop below walks by index and re-reads the size, because hooks may create objects,
// add components or destroy things while the loop runs.
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/core/log.h"

GameObject* ObjectHandle::Get() const {
  return World::Get().Resolve(*this);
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
  component->creation_ = nextCreation_++;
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
    JoinPassLists(component);
    if (!component.started_ && !component.queuedForStart_) {
      component.queuedForStart_ = true;
      pendingStart_.push_back(&component);
    }
    component.OnEnable();
  }
}

void World::Deactivate(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  LeavePassLists(component);
  component.OnDisable();
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  for (size_t i = 0; i < pendingBuild_.size(); ++i) {
    Component* c = pendingBuild_[i];
    if (c != nullptr && !c->gameObject().IsDestroyed()) c->OnBuilt();
  }
  for (size_t i = 0; i < pendingBuild_.size(); ++i) {
    Component* c = pendingBuild_[i];
    if (c != nullptr && c->gameObject().activeInHierarchy()) Activate(*c);
  }
  pendingBuild_.clear();
}

void World::StartPending() {
  ++passDepth_;
  // Components made live during a Start are started in the same pass. One switched off before
  // its Start leaves the list; its next activation queues it again.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c == nullptr) continue;
    c->queuedForStart_ = false;
    pendingStart_[i] = nullptr;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    if (c->hooks_ & Component::kHookStart) c->Start();
  }
  --passDepth_;
  if (passDepth_ == 0) pendingStart_.clear();
}

void World::JoinPassLists(Component& component) {
  for (PassList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    if (!(component.hooks_ & list->hook) || (component.inPassLists_ & list->hook)) continue;
    component.inPassLists_ |= list->hook;
    auto& entries = list->entries;
    const auto at = std::lower_bound(
        entries.begin(), entries.end(), component.creation_,
        [](const PassEntry& e, uint64_t creation) { return e.creation < creation; });
    const size_t index = static_cast<size_t>(at - entries.begin());
    entries.insert(at, {component.creation_, &component});
    ++list->joins;
    for (int w = 0; w < list->walks; ++w)
      if (index <= list->places[w]) ++list->places[w];
  }
}

void World::LeavePassLists(Component& component) {
  for (PassList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    if (!(component.inPassLists_ & list->hook)) continue;
    component.inPassLists_ &= static_cast<uint8_t>(~list->hook);
    auto& entries = list->entries;
    auto at = std::lower_bound(
        entries.begin(), entries.end(), component.creation_,
        [](const PassEntry& e, uint64_t creation) { return e.creation < creation; });
    while (at != entries.end() && at->component != &component) ++at;  // past a hole of it
    if (at == entries.end()) continue;
    if (list->walks > 0) {
      at->component = nullptr;
      list->holes = true;
    } else {
      entries.erase(at);
    }
  }
}

template <class Hook>
void World::RunPass(PassList& list, Hook hook) {
  if (list.walks == PassList::kMaxWalks) {
    LogError("a per-frame pass nested %d deep in its own hooks was skipped", list.walks);
    return;
  }
  ++passDepth_;
  const int w = list.walks++;
  size_t& place = list.places[w];  // moved on by components joining before it
  // Only a join moves entries or this walk's place (a leaver leaves a hole), so the list is read
  // again only after a hook in which something joined.
  const PassEntry* entries = list.entries.data();
  size_t size = list.entries.size();
  for (size_t i = 0; i < size; ++i) {
    // Every entry but a hole is live (a component leaves as it stops being live).
    Component* c = entries[i].component;
    if (c == nullptr || !c->started_) continue;
    place = i;
    const uint64_t joins = list.joins;
    hook(*c);
    if (list.joins != joins) {
      i = place;
      entries = list.entries.data();
      size = list.entries.size();
    }
  }
  --list.walks;
  --passDepth_;
  if (list.walks == 0 && list.holes) {
    std::erase_if(list.entries, [](const PassEntry& e) { return e.component == nullptr; });
    list.holes = false;
  }
}

void World::WalkFixedUpdaters() {
  RunPass(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
  RunPass(updaters_, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
  RunPass(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void World::MarkDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  destroyQueue_.push_back(&object);
  for (int i = 0; i < object.transform_.childCount(); ++i)
    MarkDestroyed(object.transform_.GetChild(i)->gameObject());
}

void World::DestroyNow(GameObject& object) {
  // Every marked object is in the queue; here we only tear down this one.
  object.transform_.NotifyHierarchyChanged();
  for (auto& c : object.components_) Deactivate(*c);
  for (auto& c : object.components_)
    if (c->awoken_) c->OnDestroy();
  object.tornDown_ = true;
  componentsDirty_ = true;
  uint32_t slot = object.handle_.slot;
  slotObjects_[slot] = nullptr;
  ++slotGenerations_[slot];
  ++tornDownCount_;
  freeSlots_.push_back(slot);
}

void World::ForgetTornDown() {
  auto tornDown = [](Component* c) { return c != nullptr && c->owner_->tornDown_; };
  for (auto* list : {&pendingStart_, &pendingBuild_})
    std::replace_if(list->begin(), list->end(), tornDown, nullptr);
}

void World::FlushDestroyed() {
  if (destroyQueue_.empty()) return;
  // OnDestroy hooks may destroy more objects: keep going until the queue is dry. Only objects
  // already torn down are freed, so one marked by a hook in this round waits for the next.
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
    // Component pointers leave the lists while their objects still exist.
    ForgetTornDown();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) {
      if (!o->tornDown_) return false;
      // Unlink from a parent that is going too, so no dangling child pointers stay behind.
      Transform* parent = o->transform_.parent_;
      if (parent != nullptr && !parent->owner_->tornDown_)
        std::erase(parent->children_, &o->transform_);
      for (Transform* child : o->transform_.children_)
        if (!child->owner_->tornDown_) {
          child->parent_ = nullptr;
          child->StampScale();  // now a root: its world pose is its local one
        }
      o->transform_.parent_ = nullptr;
      o->transform_.children_.clear();
      return true;
    });
  }
  CompactComponents();
}

void World::CompactComponents() {
  if (!componentsDirty_ || passDepth_ > 0) return;
  for (auto* list : {&pendingStart_, &pendingBuild_}) std::erase(*list, nullptr);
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
