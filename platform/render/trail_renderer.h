// TrailRenderer: a fading strip behind a moving object. Points are laid at the transform's
// position every frame it has moved at least minVertexDistance, and each lives `time` scaled
// seconds. Storage is a fixed ring made once.
#pragma once

#include "platform/core/math.h"
#include "platform/render/renderer.h"

class TrailRenderer : public Renderer {
 public:
  // Seconds a point lives.
  float time = 0.5f;
  // World units the object must move before a new point is laid.
  float minVertexDistance = 0.1f;
  // Width (world units) and colour at the head (newest point) and at the tail.
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  // false: no new points are laid (the old ones still fade).
  bool emitting = true;

  static constexpr int kCapacity = 256;

  // Drops every point.
  void Clear();
  // Points currently alive.
  int positionCount() const { return count_; }
  // Point i, 0 = oldest.
  Vector3 GetPosition(int index) const;

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(RenderContext& context) override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  void Expire();
  Point points_[kCapacity];
  int head_ = 0;  // index of the oldest point
  int count_ = 0;
  Vector3 last_;
  bool hasLast_ = false;
};
