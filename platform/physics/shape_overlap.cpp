// The quick answers are taken only with a clearance far beyond what b2TestOverlap could decide
// otherwise: its tolerance (10 epsilon), the rounding of its distance algorithm and of the
// world transforms. Everything nearer than that is asked of b2TestOverlap.
#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

namespace {
enum class Answer { kApart, kOverlap, kAsk };

// The clearance for points near p: a fixed part, and a part growing with the coordinates since
// their rounding does.
float ClearanceNear(b2Vec2 p) {
  return 0.02f + 1e-4f * std::max(std::fabs(p.x), std::fabs(p.y));
}

Answer CircleAgainstCircle(b2Vec2 c, float r, const b2CircleShape& other, const b2Transform& xf) {
  const b2Vec2 d = b2Mul(xf, other.m_p) - c;
  const float reach = r + other.m_radius;
  const float clearance = ClearanceNear(c);
  const float dist2 = d.LengthSquared();
  if (dist2 > (reach + clearance) * (reach + clearance)) return Answer::kApart;
  if (reach > clearance && dist2 < (reach - clearance) * (reach - clearance))
    return Answer::kOverlap;
  return Answer::kAsk;
}

// The squared distance from p to the segment from a to b.
float SegmentDistanceSquared(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  const b2Vec2 ab = b - a;
  const float len2 = ab.LengthSquared();
  const float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return b2DistanceSquared(p, a + t * ab);
}

Answer CircleAgainstPolygon(b2Vec2 c, float r, const b2PolygonShape& poly, const b2Transform& xf) {
  const float reach = r + poly.m_radius;
  const float clearance = ClearanceNear(c);
  const float far2 = (reach + clearance) * (reach + clearance);
  b2Vec2 v[b2_maxPolygonVertices];
  b2Vec2 lo{b2_maxFloat, b2_maxFloat}, hi{-b2_maxFloat, -b2_maxFloat};
  for (int i = 0; i < poly.m_count; ++i) {
    v[i] = b2Mul(xf, poly.m_vertices[i]);
    lo = b2Min(lo, v[i]);
    hi = b2Max(hi, v[i]);
  }
  // The polygon's core lies in the box of its corners: no nearer than the box.
  const float dx = std::max({lo.x - c.x, c.x - hi.x, 0.0f});
  const float dy = std::max({lo.y - c.y, c.y - hi.y, 0.0f});
  if (dx * dx + dy * dy > far2) return Answer::kApart;
  if (reach <= clearance) return Answer::kAsk;
  // Inside every edge's line: the centre lies in the core. Outside, the core's nearest point
  // lies on one of its edges.
  bool inside = true;
  float near2 = b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    const b2Vec2 a = v[i], b = v[i + 1 < poly.m_count ? i + 1 : 0];
    inside = inside && b2Dot(b2Mul(xf.q, poly.m_normals[i]), c - a) <= 0.0f;
    near2 = std::min(near2, SegmentDistanceSquared(c, a, b));
  }
  if (inside || near2 < (reach - clearance) * (reach - clearance)) return Answer::kOverlap;
  if (near2 > far2) return Answer::kApart;
  return Answer::kAsk;
}

// Any two shapes whose boxes (radius included) are well apart on an axis.
Answer BoxesApart(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                  const b2Transform& xfB) {
  b2AABB boxA, boxB;
  a.ComputeAABB(&boxA, xfA, 0);
  b.ComputeAABB(&boxB, xfB, 0);
  const float clearance = ClearanceNear(boxA.GetCenter());
  const bool apart = boxB.lowerBound.x - boxA.upperBound.x > clearance ||
                     boxB.lowerBound.y - boxA.upperBound.y > clearance ||
                     boxA.lowerBound.x - boxB.upperBound.x > clearance ||
                     boxA.lowerBound.y - boxB.upperBound.y > clearance;
  return apart ? Answer::kApart : Answer::kAsk;
}

Answer Quick(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
  if (a.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(a);
    const b2Vec2 c = b2Mul(xfA, circle.m_p);
    if (b.GetType() == b2Shape::e_circle)
      return CircleAgainstCircle(c, circle.m_radius, static_cast<const b2CircleShape&>(b), xfB);
    if (b.GetType() == b2Shape::e_polygon)
      return CircleAgainstPolygon(c, circle.m_radius, static_cast<const b2PolygonShape&>(b), xfB);
  }
  return BoxesApart(a, xfA, b, xfB);
}
}  // namespace

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB) {
  switch (Quick(a, xfA, b, xfB)) {
    case Answer::kApart:
      return false;
    case Answer::kOverlap:
      return true;
    case Answer::kAsk:
      break;
  }
  return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}
