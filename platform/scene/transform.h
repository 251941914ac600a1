// Transform: position, z rotation (degrees) and scale of a scene object, local to its parent,
// with the parent-children tree and world-space conversions.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/math.h"

class GameObject;
class Transform;

// Told when something at or below the transform it watches changes what a layout of that tree
// reads: a local scale, a parent, the order of children, an active flag, or which components an
// object has and whether they are enabled. Positions and rotations are not reported.
class HierarchyObserver {
 public:
  virtual void OnHierarchyChanged() = 0;
  // Only the placement or local scale of `moved` changed: nothing outside moved's own tree
  // lays out differently. Told only when this observer is the one above `moved`.
  virtual void OnPlacementChanged(const Transform& moved) {
    static_cast<void>(moved);
    OnHierarchyChanged();
  }

 protected:
  ~HierarchyObserver() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent (world pose for a root).
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Stamp();
  }
  // Local rotation about z, degrees (kept as set: 450 stays 450).
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Stamp();
  }
  const Vector3& localScale() const { return localScale_; }
  // Reports a change of scale to the observers up the tree (as a change of placement). Inline:
  // scale tweens set it every frame.
  void SetLocalScale(const Vector3& s) {
    // Bit-for-bit, so that even a sign change of a zero lays the tree out again.
    const bool same = std::memcmp(&s, &localScale_, sizeof(Vector3)) == 0;
    localScale_ = s;
    StampScale();
    if (!same) NotifyPlacementChanged();
  }

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& world);
  // SetPosition to world (x, y) at the current world z, then SetRotation(degrees), and reads the
  // world pose back as position().xy() and rotation() would: the same results, one walk up the
  // tree.
  void SetWorldPose2D(Vector2 p, float degrees, Vector2& readPosition, float& readRotation);
  // What SetWorldPose2D reads of a parent, kept for siblings written one after another (bodies
  // under one pool): good while nothing up the parent's chain is written.
  class ParentPose;
  // SetWorldPose2D with the parent's frame taken from `kept` while it is still good.
  void SetWorldPose2D(Vector2 p, float degrees, Vector2& readPosition, float& readRotation,
                      ParentPose& kept);
  // World rotation about z in degrees.
  float rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the tree (exact while no parent is rotated against a
  // non-uniform scale).
  Vector3 lossyScale() const;

  // Maps a point from this transform's local space to world space, and back.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Maps a direction (no translation) from local to world space.
  Vector2 TransformVector(Vector2 local) const;

  Transform* parent() const { return parent_; }
  // Attaches to a new parent (nullptr: becomes a root) as its last child. With
  // worldPositionStays the world position, rotation and scale are kept; otherwise the local
  // values are kept and the world pose changes.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child at index (creation/attach order); nullptr when out of range.
  Transform* GetChild(int index) const;
  // Moves this transform to the end of its parent's children, so that among its siblings it
  // is drawn last and, for widgets, is the topmost under the pointer. A root stays as it is.
  void SetAsLastSibling();
  // Detaches every child (they become roots, keeping their world pose).
  void DetachChildren();
  // True if this transform is other or lies below it.
  bool IsChildOf(const Transform& other) const;

  // Pose stamps: every write of a local pose or a parent takes a new, increasing stamp, so
  // systems that mirror world poses (physics) can tell what may have moved without working
  // the poses out. The newest stamp handed out so far:
  static uint64_t CurrentStamp() { return stampCounter_; }
  // The newest stamp of this transform and its ancestors: the world pose is as it was when
  // CurrentStamp() returned a value at least as large.
  uint64_t ChainStamp() const {
    uint64_t newest = 0;
    for (const Transform* t = this; t != nullptr; t = t->parent_)
      newest = t->stamp_ > newest ? t->stamp_ : newest;
    return newest;
  }
  // The same for scales and parents only: the lossy scale is as it was at that stamp.
  uint64_t ScaleChainStamp() const {
    uint64_t newest = 0;
    for (const Transform* t = this; t != nullptr; t = t->parent_)
      newest = t->scaleStamp_ > newest ? t->scaleStamp_ : newest;
    return newest;
  }

  // The observer of this transform's tree (nullptr: none); one per transform.
  void SetObserver(HierarchyObserver* observer) { observer_ = observer; }
  HierarchyObserver* observer() const { return observer_; }
  // Tells the observers of this transform and of every ancestor that the tree changed.
  void NotifyHierarchyChanged() const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
      if (t->observer_ != nullptr) t->observer_->OnHierarchyChanged();
  }
  // Tells them that only this transform's placement or scale changed: the one observer above
  // hears which transform moved; with more than one above (trees nested in trees), each hears
  // that its tree changed.
  void NotifyPlacementChanged() const;

 private:
  friend class GameObject;
  friend class World;
  // 2x3 affine map local -> world for x/y; z handled separately.
  struct Affine {
    float a, b, c, d, tx, ty;  // x' = a x + c y + tx; y' = b x + d y + ty
  };
  Affine LocalToWorld() const;
  // The local-to-world map, the lossy scale and the world z, in one walk up the tree.
  struct WorldFrame {
    Affine m;
    Vector3 scale;
    float z;
  };
  WorldFrame World() const;
  // A point mapped through a world frame, and back.
  static Vector3 Forward(const WorldFrame& w, const Vector3& local);
  static Vector3 Inverse(const WorldFrame& w, const Vector3& world);
  void Stamp() { stamp_ = ++stampCounter_; }
  void StampScale() { stamp_ = scaleStamp_ = ++stampCounter_; }

  GameObject* owner_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  HierarchyObserver* observer_ = nullptr;
  uint64_t stamp_ = 0;
  uint64_t scaleStamp_ = 0;
  inline static uint64_t stampCounter_ = 0;
  std::vector<Transform*> children_;
};
class Transform::ParentPose {
 private:
  friend class Transform;
  const Transform* parent_ = nullptr;
  uint64_t stamp_ = 0;  // the parent's chain stamp when kept
  WorldFrame frame_{};
  float rotation_ = 0;
};
