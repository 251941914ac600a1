// How a block kind moves: its surfaces and its gravity.
#include "pieces/block_motion.h"

#include "content/piece_looks.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace block_motion {

void Apply(const SpritesSo& kind, Rigidbody2D& body, std::initializer_list<Collider2D*> colliders) {
  for (Collider2D* c : colliders)
    if (c) c->SetMaterial(kind.friction, kind.bounciness);
  body.SetGravityScale(kind.gravityScale);
}

}  // namespace block_motion
