// Transform: world-space maths over the parent chain and re-parenting.
#include "platform/scene/transform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/game_object.h"

Transform::Affine Transform::LocalToWorld() const {
  const float r = localRotation_ * Mathf::Deg2Rad;
  // cos and sin of a zero angle are exact (sin keeps the zero's sign): skip the calls.
  const float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
  Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
               cs * localScale_.y, localPosition_.x,   localPosition_.y};
  if (parent_ == nullptr) return local;
  Affine p = parent_->LocalToWorld();
  return {p.a * local.a + p.c * local.b,          p.b * local.a + p.d * local.b,
          p.a * local.c + p.c * local.d,          p.b * local.c + p.d * local.d,
          p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Affine m = LocalToWorld();
  Vector3 s = lossyScale();
  float zBase = position().z;
  return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty,
          zBase + local.z * s.z};
}

Vector2 Transform::TransformVector(Vector2 local) const {
  Affine m = LocalToWorld();
  return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Affine m = LocalToWorld();
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return {};
  float dx = world.x - m.tx, dy = world.y - m.ty;
  Vector3 s = lossyScale();
  float z = s.z != 0 ? (world.z - position().z) / s.z : 0.0f;
  return {(m.d * dx - m.c * dy) / det, (-m.b * dx + m.a * dy) / det, z};
}

Vector3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
  Stamp();
}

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

void Transform::SetLocalScale(const Vector3& s) {
  // Bit-for-bit, so that even a sign change of a zero lays the tree out again.
  const bool same = std::memcmp(&s, &localScale_, sizeof(Vector3)) == 0;
  localScale_ = s;
  StampScale();
  if (!same) NotifyHierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetAsLastSibling() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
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
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_ != nullptr) {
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
    localScale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y),
                   divide(worldScale.z, ps.z)};
  }
  owner_->RefreshActive();
  NotifyHierarchyChanged();
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}
