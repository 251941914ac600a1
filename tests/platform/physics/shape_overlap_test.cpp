// The trigger search's overlap test must give b2TestOverlap's answer for every pair of shapes,
// most of all near touching, where its quick answers stop and the close cases begin.
#include "platform/physics/shape_overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {
// The centre is in the shape's own frame, so turning the body swings an off-centre circle: {0.3,
// -0.2} lies 0.36 from the origin.
b2CircleShape Circle(float radius, b2Vec2 centre = {0, 0}) {
  b2CircleShape s;
  s.m_radius = radius;
  s.m_p = centre;
  return s;
}

// Takes half sizes, as SetAsBox does: Box(0.5f, 0.5f) is a unit square.
b2PolygonShape Box(float hw, float hh) {
  b2PolygonShape s;
  s.SetAsBox(hw, hh);
  return s;
}

// Corners lie evenly on a circle, the first on the x axis. Box2D's polygons hold 3 to 8 corners by
// default, so the octagon is at the limit.
b2PolygonShape Regular(int corners, float radius) {
  std::vector<b2Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float a = 2 * b2_pi * static_cast<float>(i) / static_cast<float>(corners);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  b2PolygonShape s;
  s.Set(points.data(), corners);
  return s;
}

b2EdgeShape Edge(b2Vec2 a, b2Vec2 b) {
  b2EdgeShape s;
  s.SetTwoSided(a, b);
  return s;
}

// The shapes are borrowed and must outlive the pair.
struct ShapePair {
  std::string name;
  const b2Shape* a;
  const b2Shape* b;
  // Only approximate because the turn matters: the 1.8 circle meets the unit square's side at 2.3
  // but its corner at about 2.51.
  float reach;  // about the distance of the centres at which the shapes touch
};
}  // namespace

TEST(ShapeOverlap, GivesTheAnswerOfBox2DsTestNearAndFarFromTouching) {
  const b2CircleShape smallCircle = Circle(0.24f), zone = Circle(1.8f),
                      offCentre = Circle(0.5f, {0.3f, -0.2f});
  const b2PolygonShape square = Box(0.5f, 0.5f), plank = Box(2.0f, 0.1f),
                       triangle = Regular(3, 0.7f), octagon = Regular(8, 1.1f);
  const b2EdgeShape ground = Edge({-20, 0}, {20, 0});
  const std::vector<ShapePair> pairs = {
      {"circle-circle", &zone, &smallCircle, 2.04f},
      {"circle-circle off centre", &offCentre, &zone, 2.3f},
      {"circle-square", &zone, &square, 2.3f},
      {"circle-plank", &smallCircle, &plank, 2.2f},
      {"circle-triangle", &zone, &triangle, 2.5f},
      {"off-centre circle-octagon", &offCentre, &octagon, 1.9f},
      {"square-circle", &square, &zone, 2.3f},
      {"square-plank", &square, &plank, 2.1f},
      {"octagon-triangle", &octagon, &triangle, 1.8f},
      {"circle-ground", &zone, &ground, 1.8f},
      {"plank-ground", &plank, &ground, 2.0f},
  };
  // The fixed seed repeats the same samples on each run, so a failure can be reproduced.
  std::mt19937 rng(20261225);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Offsets from the touching distance: a narrow band where the answer changes, and a wide one.
  const float bands[] = {0.002f, 0.05f, 1.0f};
  // World places whose rounding grows with the coordinates.
  const b2Vec2 places[] = {{0, 0}, {37.5f, -4.25f}, {-480, 260}, {6000, -3000}};
  for (const ShapePair& p : pairs) {
    int overlapping = 0, apart = 0;
    for (const b2Vec2 place : places)
      for (const float band : bands)
        for (int i = 0; i < 400; ++i) {
          const float direction = 2 * b2_pi * unit(rng);
          // Spreads the distance evenly over reach ± band: for reach 2.04 and band 0.05, from 1.99
          // to 2.09. The clamp keeps it from going negative if a pair has a reach below the band.
          const float distance = std::max(0.0f, p.reach + band * (2 * unit(rng) - 1));
          b2Transform xfA(place, b2Rot(2 * b2_pi * unit(rng)));
          // Around 6000 neighbouring floats are about 0.0005 apart, so the narrowest band spans
          // only a few representable positions there.
          b2Transform xfB(place + distance * b2Vec2(std::cos(direction), std::sin(direction)),
                          b2Rot(2 * b2_pi * unit(rng)));
          const bool expected = b2TestOverlap(p.a, 0, p.b, 0, xfA, xfB);
          // ASSERT ends the whole test at the first difference, and the message gives the
          // placement that caused it.
          ASSERT_EQ(ShapesOverlap(*p.a, xfA, *p.b, xfB), expected)
              << p.name << " at (" << xfB.p.x << ", " << xfB.p.y << "), turned " << xfA.q.GetAngle()
              << " and " << xfB.q.GetAngle();
          (expected ? overlapping : apart)++;
        }
    // The samples straddle touching: both answers come up for every pair.
    EXPECT_GT(overlapping, 100) << p.name;
    // The long edge comes apart less often, as only the offset across its line counts: 2.5 away at
    // 30 degrees to it is just 1.25 off.
    EXPECT_GT(apart, 100) << p.name;
  }
}

TEST(ShapeOverlap, CentresInsideAndShapesFarApartTable) {
  const b2CircleShape zone = Circle(1.0f), dot = Circle(0.01f);
  const b2PolygonShape big = Box(3, 2);
  struct Case {
    const char* name;
    const b2Shape* a;
    b2Vec2 at;
    const b2Shape* b;
    bool overlap;
  };
  const Case cases[] = {
      {"circle centred in a box", &zone, {0, 0}, &big, true},
      {"tiny circle deep in a box", &dot, {1, 1}, &big, true},
      {"tiny circle just past a corner", &dot, {3.05f, 2.05f}, &big, false},
      {"circle far from a box", &zone, {10, 0}, &big, false},
      {"circle touching a side from outside", &zone, {0, 2.9f}, &big, true},
      {"equal circles on one spot", &zone, {0, 0}, &zone, true},
  };
  for (const Case& c : cases) {
    // The second shape stays unturned at the origin, so the corner case leaves a gap of about 0.07
    // from {3, 2}, more than the dot's 0.01 radius.
    const b2Transform xfA(c.at, b2Rot(0)), xfB(b2Vec2_zero, b2Rot(0));
    EXPECT_EQ(ShapesOverlap(*c.a, xfA, *c.b, xfB), c.overlap) << c.name;
    // Holds the table itself to Box2D's answer, so a wrong expected value shows up too.
    EXPECT_EQ(b2TestOverlap(c.a, 0, c.b, 0, xfA, xfB), c.overlap) << c.name;
  }
}
