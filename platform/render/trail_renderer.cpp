#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"

#include "platform/core/time.h"
#include "platform/render/render_context.h"
#include "platform/scene/transform.h"

void TrailRenderer::Clear() {
  head_ = count_ = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= count_) return {};
  return points_[(head_ + index) % kCapacity].position;
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Re-enabled trails (pooled projectiles) start fresh instead of joining the old path.
  Clear();
}

void TrailRenderer::Expire() {
  while (count_ > 0 && Time::time - points_[head_].born > time) {
    head_ = (head_ + 1) % kCapacity;
    --count_;
  }
}

void TrailRenderer::LateUpdate() {
  Expire();
  if (!emitting) return;
  const Vector3 p = transform().position();
  // Measured from the last laid point even after it expired: a resting object lays none.
  if (hasLast_ && Vector3::Distance(last_, p) < minVertexDistance) return;
  last_ = p;
  hasLast_ = true;
  if (count_ == kCapacity) {  // full: the oldest point gives way
    head_ = (head_ + 1) % kCapacity;
    --count_;
  }
  points_[(head_ + count_) % kCapacity] = {p, Time::time};
  ++count_;
}

void TrailRenderer::Draw(RenderContext& rc) {
  // The head follows the object between laid points.
  Vector2 pts[kCapacity + 1];
  int n = 0;
  for (int i = 0; i < count_; ++i) {
    const Vector3 w = points_[(head_ + i) % kCapacity].position;
    pts[n++] = {rc.PixelX(w.x), rc.PixelY(w.y)};
  }
  if (emitting && n > 0) {
    const Vector3 w = transform().position();
    pts[n++] = {rc.PixelX(w.x), rc.PixelY(w.y)};
  }
  if (n < 2) return;
  // Strip runs from its first point (the tail) to the last (the head).
  rc.Strip(pts, n, endWidth * rc.ppu, startWidth * rc.ppu, endColor, startColor, nullptr);
}
