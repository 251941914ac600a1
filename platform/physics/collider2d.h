// Colliders: the shapes of the simulation. A collider belongs to the nearest Rigidbody2D on its
// object or above it (one compound body), or to a static body of its own when there is none.
// The shape follows the object's lossy scale and its pose under the body; the public fields
// (and the scale and pose) are compared before every step and the shape is rebuilt only when
// one of them changed, so tweening a trigger's scale grows it in the simulation. Switching the
// component (SetEnabled) or the object off takes the shape out at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;
class b2Shape;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger reports overlaps (OnTriggerEnter2D) and never pushes.
  bool isTrigger = false;
  // Shape centre in the object's local space (scaled with it).
  Vector2 offset;

  // The body this collider is part of, or nullptr when it sits on its own static body.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // The tag of the collider's object.
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const { return this->tag() == tag; }
  // True if the world point lies inside the shape (false while out of the simulation).
  bool OverlapPoint(Vector2 worldPoint) const;
  // The box around the shape in world units, where the last step left it (a polygon's with
  // its skin of 0.01): its lower-left and upper-right corners. False, leaving both alone,
  // while the collider is out of the simulation.
  bool WorldBounds(Vector2& lower, Vector2& upper) const;
  // True while the shape is in the simulation (enabled, active, not degenerate).
  bool HasShape() const { return !fixtures_.empty(); }

  // Friction of every collider unless set (the Coulomb coefficient; two touching shapes use
  // the geometric mean of theirs).
  static constexpr float kDefaultFriction = 0.4f;
  // The shape's surface: friction (0 slides like ice) and bounciness (0 stops dead, 1 keeps the
  // whole speed of every bounce; two touching shapes bounce by the larger). Applied at once to
  // the shape in the simulation and its contacts, and kept for every later build. Friction is
  // clamped to 0..2 and bounciness to 0..1, so that no bounce gains speed.
  void SetMaterial(float friction, float bounciness);
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D();

  // Receives the shapes a collider is made of, in the body's frame.
  class ShapeSink {
   public:
    virtual ~ShapeSink() = default;
    // Maps a point of the collider's local space (offset not applied) to the body's frame.
    virtual Vector2 Map(Vector2 local) const = 0;
    // Largest absolute axis of the object's lossy scale.
    virtual float MaxScale() const = 0;
    virtual void Add(const b2Shape& shape) = 0;
  };
  // Emits the collider's shapes. Degenerate shapes (zero size) are skipped.
  virtual void BuildShapes(ShapeSink& sink) const = 0;
  // Shapes built from one or two authored floats (a radius, a size) name them here, from the
  // constructor, so that the check before every step compares them without a call.
  void WatchParameters(const float* live, int count) {
    watched_ = live;
    watchedLast_ = live + (count - 1);
    watchedCount_ = count;
  }
  // For other shapes: true when the authored parameters differ from the ones of the last build;
  // Remember stores them. Both must stay free of allocation when nothing changed.
  virtual bool ParametersChanged() const { return false; }
  virtual void RememberParameters() {}
  // Writes isTrigger and offset (derived classes add their own fields).
  void DescribeCommon(FieldWriter& out) const;

 private:
  friend class PhysicsWorld;
  Rigidbody2D* rigidbody_ = nullptr;  // nullptr: own static body
  bool onBodyObject_ = false;         // rigidbody_ sits on this collider's own object
  b2Body* body_ = nullptr;            // the body the fixtures live on
  b2Body* ownBody_ = nullptr;         // the own static body, when used
  Transform* cachedParent_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  float friction_ = kDefaultFriction;
  float bounciness_ = 0;
  uint64_t serial_ = 0;  // identity for pair bookkeeping across steps
  int index_ = -1;       // slot in the world's collider list while live
  // Map from the collider's local space to the body's frame (2x3, column-major a b c d tx ty)
  // and the flags the current shape was built from.
  float builtMap_[6] = {};
  bool builtTrigger_ = false;
  Vector2 builtOffset_;
  bool built_ = false;
  // Built from watched parameters with no NaN among them or the offset (never set without
  // built_): while the bits of every field are the same as built, nothing changed.
  bool sameBitsUnchanged_ = false;
  bool multiFixture_ = false;
  // Pose of the own static body as last synced.
  Vector2 syncedPosition_;
  float syncedRotation_ = 0;
  // Transform::CurrentStamp() when the own body's pose and the shape map were last compared
  // (0: compare next time).
  uint64_t poseStamp_ = 0;
  uint64_t mapStamp_ = 0;
  // Transform::CurrentStamp() when the chain was last looked at.
  uint64_t lookStamp_ = 0;
  // The trigger search this collider's overlaps are to be looked for again in (see
  // PhysicsWorld::NoteChange).
  uint64_t changedMark_ = 0;
  // A lone circle trigger's world centre and radius as of trigger search keptAt_ (0: none).
  float keptCircle_[3] = {};
  uint64_t keptAt_ = 0;
  // The watched parameters, and their values at the last build: the first and the last (the
  // same one when only one is watched).
  const float* watched_ = nullptr;
  const float* watchedLast_ = nullptr;
  int watchedCount_ = 0;
  float watchedBuilt_[2] = {};
};

class CircleCollider2D : public Collider2D {
 public:
  // Radius in local units; the world radius uses the larger axis of the lossy scale.
  float radius = 0.5f;
  CircleCollider2D() { WatchParameters(&radius, 1); }
  void DescribeFields(FieldWriter& out) const override;

 protected:
  void BuildShapes(ShapeSink& sink) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  // Full width and height in local units.
  Vector2 size{1, 1};
  BoxCollider2D() { WatchParameters(&size.x, 2); }
  void DescribeFields(FieldWriter& out) const override;

 protected:
  void BuildShapes(ShapeSink& sink) const override;
};

// A collider shaped by a list of points in local units; rebuilt when the list changes.
class PointsCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;
  void DescribeFields(FieldWriter& out) const override;

 protected:
  explicit PointsCollider2D(std::vector<Vector2> initial) : points(std::move(initial)) {}
  bool ParametersChanged() const override { return points != builtPoints_; }
  void RememberParameters() override { builtPoints_ = points; }

 private:
  std::vector<Vector2> builtPoints_;
};

// A convex polygon of 3 to 8 points in local units (Box2D's limit); more points are an
// authoring error and give no shape. A non-convex outline is replaced by its convex hull.
class PolygonCollider2D : public PointsCollider2D {
 public:
  PolygonCollider2D();

 protected:
  void BuildShapes(ShapeSink& sink) const override;
};

// An open chain of segments through at least two points, in local units; two-sided.
class EdgeCollider2D : public PointsCollider2D {
 public:
  EdgeCollider2D();

 protected:
  void BuildShapes(ShapeSink& sink) const override;
};
