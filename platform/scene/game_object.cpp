// GameObject and Component: activation and component bookkeeping.
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  return World::Get().NewObject(std::move(name));
}

void GameObject::Destroy(GameObject* object) {
  if (object != nullptr) World::Get().MarkDestroyed(*object);
}

// Linear scan in the world's object order. Objects marked destroyed stay in that list until the
// end of the frame, hence the explicit check.
GameObject* GameObject::Find(const std::string& name) {
  for (const auto& o : World::Get().objects())
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& o : World::Get().objects())
    if (!o->destroyed_ && o->activeInHierarchy_ && o->CompareTag(tag)) return o.get();
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  // Only a root can survive on its own; a child is detached first, as engines do.
  if (object->transform_.parent() != nullptr) object->transform_.SetParent(nullptr, true);
  object->survivesSceneLoad_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks,
                        component_type::Record* type) {
  // Owner, type and hooks are filled in, and the component stored, before Register: outside a
  // build its Awake may run at once and already use gameObject() or look up its siblings.
  component->owner_ = this;
  component->type_ = type;
  component->hooks_ = hooks;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  World::Get().Register(raw);
  transform_.NotifyHierarchyChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
  transform_.NotifyHierarchyChanged();
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_.parent();
  // Reads the parent's cached flag, so a parent must be refreshed before its children. With
  // activeSelf_ true under an inactive parent the result is false.
  bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    World& world = World::Get();
    // Indexing: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) {
        // During a build a component that has not awoken is held back until the tree is complete;
        // one that awoke earlier is activated immediately.
        if (!world.InBuild() || c.awoken_) world.Activate(c);
      } else {
        world.Deactivate(c);
      }
    }
  }
  // Runs after this object's own hooks, so parents are switched before their children. A child
  // whose result stays the same fires nothing.
  for (int i = 0; i < transform_.childCount(); ++i)
    transform_.GetChild(i)->gameObject().RefreshActive();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ != nullptr) owner_->transform().NotifyHierarchyChanged();
  // Before the first Awake, or on an inactive object, only the flag changes and later activation
  // takes it into account. Testing awoken_ first also keeps a null owner_ from being dereferenced
  // during construction.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (on) {
    World::Get().Activate(*this);
  } else {
    World::Get().Deactivate(*this);
  }
}

// Needs an attached component, as owner_ is not checked.
bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}
