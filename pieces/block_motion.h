// How a block kind moves once physics has it: the friction and bounciness of its colliders and
// its body's gravity scale. Rubber kinds throw back what hits them, icy kinds slide, floating
// kinds rise as soon as nothing holds them down; every other kind keeps the plain values.
#pragma once

#include <initializer_list>

class Collider2D;
class Rigidbody2D;
struct SpritesSo;

namespace block_motion {

// Gives the body and each collider the kind's values. Every kind sets all three, so a pooled
// block that was rubber in the last level is plain again when it enters as another kind.
void Apply(const SpritesSo& kind, Rigidbody2D& body, std::initializer_list<Collider2D*> colliders);

}  // namespace block_motion
