/*
 * Holds an editable list of points and turns it into one strip per frame. The setters change only
 * the stored points. Draw maps them to pixels afresh, so edits and transform moves show without a
 * rebuild step.
 */
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"

#include "platform/core/log.h"
#include "platform/render/render_context.h"
#include "platform/scene/transform.h"

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    LogAuthoringError("LineRenderer.SetPosition(%d) with %d points", index, positionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    LogAuthoringError("LineRenderer.GetPosition(%d) with %d points", index, positionCount());
    // A bad index yields the origin, which callers can't tell from a real point there.
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Draw(RenderContext& rc) {
  const int n = positionCount();
  if (n < 2) return;
  // Points go straight into pixel space in a fixed stack buffer; longer lines are cut.
  constexpr int kMax = 128;
  Vector2 pts[kMax];
  // With 200 points, the first 128 are drawn.
  const int m = n < kMax ? n : kMax;
  // Local-space widths follow the x scale alone: width 0.1, scale 2 and ppu 100 give 20 pixels.
  const float scale = useWorldSpace ? 1.0f : transform().lossyScale().x;
  for (int i = 0; i < m; ++i) {
    const Vector3 w = useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
    pts[i] = {rc.PixelX(w.x), rc.PixelY(w.y)};
  }
  rc.Strip(pts, m, startWidth * scale * rc.ppu, endWidth * scale * rc.ppu, startColor, endColor,
           texture ? rc.Texture(texture) : nullptr);
}
