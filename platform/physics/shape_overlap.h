// Whether two Box2D shapes overlap, as the trigger search decides it: the answer of
// b2TestOverlap on their first children, found without the distance algorithm when the shapes
// are plainly apart or plainly overlapping (a circle against a circle or a polygon, and boxes
// that do not come near). The remaining, close cases go to b2TestOverlap itself.
#pragma once

#include <box2d/box2d.h>

// The answer of b2TestOverlap(&a, 0, &b, 0, xfA, xfB).
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB);
