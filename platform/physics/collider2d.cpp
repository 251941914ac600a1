// Colliders: registration with the world and the shapes of each kind.
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"

namespace {
// Points closer than this are one point (Box2D welds at half a linear slop; stay above it).
constexpr float kWeld = b2_linearSlop;
// Smallest polygon area Box2D is given; smaller shapes (a scale tween starting at 0) are left
// out until they grow.
constexpr float kMinArea = 1e-4f;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (monotone chain) of at most 8 points; returns the hull size (0 if degenerate).
int ConvexHull(std::array<Vector2, b2_maxPolygonVertices>& pts, int n,
               std::array<Vector2, 2 * b2_maxPolygonVertices>& hull) {
  // Insertion sort by x then y: at most 8 points.
  auto less = [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  for (int i = 1; i < n; ++i) {
    Vector2 v = pts[static_cast<size_t>(i)];
    int j = i - 1;
    for (; j >= 0 && less(v, pts[static_cast<size_t>(j)]); --j)
      pts[static_cast<size_t>(j + 1)] = pts[static_cast<size_t>(j)];
    pts[static_cast<size_t>(j + 1)] = v;
  }
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  int size = k - 1;
  if (size < 3) return 0;
  float area = 0;
  for (int i = 1; i + 1 < size; ++i) area += Cross(hull[0], hull[i], hull[i + 1]);
  return area * 0.5f > kMinArea ? size : 0;
}

// Maps the points, welds near-duplicates and emits one convex polygon if it has an area.
template <class Sink>
void AddPolygon(const Vector2* points, int count, Vector2 offset, Sink& sink) {
  std::array<Vector2, b2_maxPolygonVertices> mapped;
  int n = 0;
  for (int i = 0; i < count; ++i) {
    Vector2 p = sink.Map(points[i] + offset);
    bool dup = false;
    for (int j = 0; j < n && !dup; ++j) dup = (p - mapped[j]).sqrMagnitude() < kWeld * kWeld;
    if (!dup) mapped[n++] = p;
  }
  std::array<Vector2, 2 * b2_maxPolygonVertices> hull;
  int size = ConvexHull(mapped, n, hull);
  if (size == 0) return;
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < size; ++i) v[i].Set(hull[i].x, hull[i].y);
  b2PolygonShape shape;
  shape.Set(v, size);
  sink.Add(shape);
}
}  // namespace

// Every shape but an edge chain is one fixture: its room is made with the collider, so a pooled
// collider first switched on in play (a blast's trigger) allocates nothing.
Collider2D::Collider2D() {
  fixtures_.reserve(1);
}

Collider2D::~Collider2D() = default;

const std::string& Collider2D::tag() const {
  return gameObject().tag();
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

bool Collider2D::WorldBounds(Vector2& lower, Vector2& upper) const {
  if (fixtures_.empty()) return false;
  // From the shapes at the body's pose: the broadphase's boxes of a moving body span its
  // whole last step.
  b2AABB box;
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (const b2Fixture* f : fixtures_) {
    const b2Shape& shape = *f->GetShape();
    for (int32 child = 0; child < shape.GetChildCount(); ++child) {
      b2AABB one;
      shape.ComputeAABB(&one, f->GetBody()->GetTransform(), child);
      box.Combine(one);
    }
  }
  lower = {box.lowerBound.x, box.lowerBound.y};
  upper = {box.upperBound.x, box.upperBound.y};
  return true;
}

void Collider2D::SetMaterial(float friction, float bounciness) {
  friction_ = std::clamp(friction, 0.0f, 2.0f);
  bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(friction_);
    f->SetRestitution(bounciness_);
  }
  // Contacts mix the two surfaces when they begin; the ones already there mix them again.
  if (body_ == nullptr) return;
  for (b2ContactEdge* e = body_->GetContactList(); e != nullptr; e = e->next) {
    b2Contact* c = e->contact;
    const bool ours =
        std::find(fixtures_.begin(), fixtures_.end(), c->GetFixtureA()) != fixtures_.end() ||
        std::find(fixtures_.begin(), fixtures_.end(), c->GetFixtureB()) != fixtures_.end();
    if (!ours) continue;
    c->ResetFriction();
    c->ResetRestitution();
  }
}

void Collider2D::OnEnable() {
  PhysicsWorld::Get().Attach(*this);
}

void Collider2D::OnDisable() {
  PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.RemoveCollider(*this);
  if (ownBody_ != nullptr) {
    w.world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  body_ = nullptr;
  rigidbody_ = nullptr;
  onBodyObject_ = false;
}

void Collider2D::DescribeCommon(FieldWriter& out) const {
  out.Bool("isTrigger", isTrigger);
  out.Vec2("offset", offset);
  out.Float("friction", friction_);
  out.Float("bounciness", bounciness_);
}

// --- Circle ---

void CircleCollider2D::BuildShapes(ShapeSink& sink) const {
  float r = radius * sink.MaxScale();
  if (!(r > 0)) return;
  b2CircleShape shape;
  Vector2 c = sink.Map(offset);
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  sink.Add(shape);
}

void CircleCollider2D::DescribeFields(FieldWriter& out) const {
  DescribeCommon(out);
  out.Float("radius", radius);
}

// --- Box ---

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  Vector2 p0 = sink.Map(corners[0] + offset), p1 = sink.Map(corners[1] + offset);
  Vector2 p2 = sink.Map(corners[2] + offset);
  if (p0.y == p1.y && p1.x == p2.x) {
    // Axis-aligned in the body's frame (the usual case): Box2D's own box, no hull needed.
    float ex = std::fabs(p2.x - p0.x) * 0.5f, ey = std::fabs(p2.y - p0.y) * 0.5f;
    if (ex * ey * 4 <= kMinArea) return;
    b2PolygonShape shape;
    shape.SetAsBox(ex, ey, b2Vec2((p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f), 0.0f);
    sink.Add(shape);
    return;
  }
  AddPolygon(corners, 4, offset, sink);
}

void BoxCollider2D::DescribeFields(FieldWriter& out) const {
  DescribeCommon(out);
  out.Vec2("size", size);
}

// --- Polygon ---

void PointsCollider2D::DescribeFields(FieldWriter& out) const {
  DescribeCommon(out);
  out.Int("pointCount", static_cast<int64_t>(points.size()));
}

PolygonCollider2D::PolygonCollider2D()
    : PointsCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
  int n = static_cast<int>(points.size());
  if (n < 3 || n > b2_maxPolygonVertices) {
    LogAuthoringError("PolygonCollider2D on '%s': %d points, 3 to %d allowed",
                      gameObject().name().c_str(), n, b2_maxPolygonVertices);
    return;
  }
  AddPolygon(points.data(), n, offset, sink);
}

// --- Edge ---

EdgeCollider2D::EdgeCollider2D() : PointsCollider2D({{-0.5f, 0.0f}, {0.5f, 0.0f}}) {}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
  if (points.size() < 2) {
    LogAuthoringError("EdgeCollider2D on '%s': %zu points, at least 2 needed",
                      gameObject().name().c_str(), points.size());
    return;
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vector2 a = sink.Map(points[i] + offset), b = sink.Map(points[i + 1] + offset);
    if ((b - a).sqrMagnitude() < kWeld * kWeld) continue;
    b2EdgeShape shape;
    shape.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    sink.Add(shape);
  }
}
