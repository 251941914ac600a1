// Transform: world-space maths over the parent chain and re-parenting.
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

// Turns local poses into world ones and back by recursing up the parent chain, and keeps the
// parent and child links in step when a transform moves in the tree. Each level composes its own
// 2x3 map for x and y under its parent's, while z uses only scale and offset. The world-space
// setters convert their target through the parent and store just the local value. Writes of a pose
// or a parent take a new stamp, which tells when a frame kept in a ParentPose is stale.
Transform::Affine Transform::LocalToWorld() const {
  const float r = localRotation_ * Mathf::Deg2Rad;
  // cos and sin of a zero angle are exact (sin keeps the zero's sign): skip the calls.
  const float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
  // (a, b) is where the local x axis lands and (c, d) the local y axis. Rotation 90 with scale (2,
  // 3) gives about a = 0, b = 2, c = -3, d = 0.
  Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
               cs * localScale_.y, localPosition_.x,   localPosition_.y};
  if (parent_ == nullptr) return local;
  Affine p = parent_->LocalToWorld();
  return {p.a * local.a + p.c * local.b,          p.b * local.a + p.d * local.b,
          p.a * local.c + p.c * local.d,          p.b * local.c + p.d * local.d,
          p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
}

Transform::WorldFrame Transform::World() const {
  // One walk for what LocalToWorld, lossyScale and position().z each work out, in the same
  // order of operations, so the results are the same to the bit.
  const float r = localRotation_ * Mathf::Deg2Rad;
  const float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
  const Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
                     cs * localScale_.y, localPosition_.x,   localPosition_.y};
  if (parent_ == nullptr) return {local, localScale_, localPosition_.z};
  const WorldFrame p = parent_->World();
  // z takes the parent's scale, not this transform's own: a parent at z 5 with z scale 2 puts
  // local z 3 at 11.
  return {
      {p.m.a * local.a + p.m.c * local.b, p.m.b * local.a + p.m.d * local.b,
       p.m.a * local.c + p.m.c * local.d, p.m.b * local.c + p.m.d * local.d,
       p.m.a * local.tx + p.m.c * local.ty + p.m.tx, p.m.b * local.tx + p.m.d * local.ty + p.m.ty},
      Vector3::Scale(p.scale, localScale_),
      p.z + localPosition_.z * p.scale.z};
}

Vector3 Transform::Forward(const WorldFrame& w, const Vector3& local) {
  return {w.m.a * local.x + w.m.c * local.y + w.m.tx, w.m.b * local.x + w.m.d * local.y + w.m.ty,
          w.z + local.z * w.scale.z};
}

// Undoes the translation, then applies the inverse 2x2 matrix. With a = 0, b = 2, c = -3, d = 0
// and no offset, det is 6 and world (-3, 2) comes back as (1, 1).
Vector3 Transform::Inverse(const WorldFrame& w, const Vector3& world) {
  const Affine& m = w.m;
  float det = m.a * m.d - m.b * m.c;
  // A frame flattened in x or y has no inverse, so the whole result is zero, z included.
  if (std::fabs(det) < 1e-12f) return {};
  float dx = world.x - m.tx, dy = world.y - m.ty;
  const Vector3& s = w.scale;
  float z = s.z != 0 ? (world.z - w.z) / s.z : 0.0f;
  return {(m.d * dx - m.c * dy) / det, (-m.b * dx + m.a * dy) / det, z};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Forward(World(), local);
}

Vector2 Transform::TransformVector(Vector2 local) const {
  Affine m = LocalToWorld();
  return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Inverse(World(), world);
}

Vector3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
  Stamp();
}

void Transform::SetWorldPose2D(Vector2 p, float degrees, Vector2& readPosition,
                               float& readRotation) {
  if (parent_ == nullptr) {
    localPosition_ = {p.x, p.y, localPosition_.z};
    localRotation_ = degrees;
    Stamp();
    readPosition = {localPosition_.x, localPosition_.y};
    readRotation = localRotation_;
    return;
  }
  // Starts with a null parent, which cannot match here, so the frame is worked out afresh.
  ParentPose once;
  SetWorldPose2D(p, degrees, readPosition, readRotation, once);
}

void Transform::SetWorldPose2D(Vector2 p, float degrees, Vector2& readPosition, float& readRotation,
                               ParentPose& kept) {
  if (parent_ == nullptr) {
    SetWorldPose2D(p, degrees, readPosition, readRotation);
    return;
  }
  // What position(), SetPosition, SetRotation, position() and rotation() would each work out
  // from the parent's frame, which none of them changes.
  const uint64_t chain = parent_->ChainStamp();
  // The stamp alone is not enough: two parents can share a chain stamp when their newest one comes
  // from a common ancestor.
  if (kept.parent_ != parent_ || kept.stamp_ != chain) {
    kept.parent_ = parent_;
    kept.stamp_ = chain;
    kept.frame_ = parent_->World();
    kept.rotation_ = parent_->rotation();
  }
  const WorldFrame& w = kept.frame_;
  // Forward spelled out for the parts used, in its order of operations.
  const float z = w.z + localPosition_.z * w.scale.z;
  // z goes out to world and back, so it ends up 0 under a parent whose z scale is 0.
  localPosition_ = Inverse(w, {p.x, p.y, z});
  localRotation_ = degrees - kept.rotation_;
  Stamp();
  const Vector3& l = localPosition_;
  // Read back from the stored local value, since rounding or a flattened parent can make it differ
  // from p.
  readPosition = {w.m.a * l.x + w.m.c * l.y + w.m.tx, w.m.b * l.x + w.m.d * l.y + w.m.ty};
  readRotation = kept.rotation_ + localRotation_;
}

// Angles add up without wrapping: 300 under a parent at 100 reads 400.
float Transform::rotation() const {
  return parent_ == nullptr ? localRotation_ : parent_->rotation() + localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ == nullptr ? worldDegrees : worldDegrees - parent_->rotation();
  Stamp();
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::NotifyPlacementChanged() const {
  HierarchyObserver* only = nullptr;
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t->observer_ == nullptr) continue;
    // At a second observer the walk starts over as a general notice. Nobody has been told yet, so
    // none hears twice.
    if (only != nullptr) {
      NotifyHierarchyChanged();
      return;
    }
    only = t->observer_;
  }
  if (only != nullptr) only->OnPlacementChanged(*this);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetAsLastSibling() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  // An attached child is in its parent's list, so find succeeds; erasing end() would be undefined.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  siblings.push_back(this);
  NotifyHierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) {
    // Re-attaching to the same parent moves the child to the end, as engines do.
    SetAsLastSibling();
    return;
  }
  if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read the world pose before the links change; afterwards these calls would go through the new
  // parent.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_ != nullptr) {
    // The notice at the end climbs only the new chain, so the old one is told here, while the
    // child is still linked.
    parent_->NotifyHierarchyChanged();
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  StampScale();
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // World scale 6 under a parent of 2 becomes 3; an axis where the parent's scale is 0 gets 0.
    localScale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y),
                   divide(worldScale.z, ps.z)};
  }
  owner_->RefreshActive();
  NotifyHierarchyChanged();
}

// SetParent removes the child from children_, which is what ends the loop; taking the last one
// leaves no entries to shift.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}
