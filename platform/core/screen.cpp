#include "platform/core/screen.h"

int Screen::width = 1280;
int Screen::height = 720;
int Screen::viewX = 0;
int Screen::viewY = 0;
int Screen::viewWidth = 1280;
int Screen::viewHeight = 720;
float Screen::minimumAspect = 0;

namespace {
void PlaceView() {
  const int w = Screen::width, h = Screen::height;
  Screen::viewX = 0;
  Screen::viewY = 0;
  Screen::viewWidth = w;
  Screen::viewHeight = h;
  const float a = Screen::minimumAspect;
  if (a > 0 && static_cast<float>(w) < a * static_cast<float>(h)) {
    // Rounded to whole pixels, at least one, so the bars stay even; the odd pixel goes to the
    // bar below.
    int viewH = static_cast<int>(static_cast<float>(w) / a + 0.5f);
    viewH = viewH < 1 ? 1 : (viewH > h ? h : viewH);
    Screen::viewHeight = viewH;
    Screen::viewY = h - viewH - (h - viewH) / 2;
  }
}

// Written so that NaN is outside.
bool Inside(Vector2 p, float x, float y, float w, float h) {
  return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
}
}  // namespace

bool Screen::Contains(Vector2 pixel) {
  return Inside(pixel, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

bool Screen::InView(Vector2 pixel) {
  return Inside(pixel, static_cast<float>(viewX), static_cast<float>(viewY),
                static_cast<float>(viewWidth), static_cast<float>(viewHeight));
}

void Screen::SetSize(int w, int h) {
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
  PlaceView();
}

void Screen::SetMinimumAspect(float aspect) {
  minimumAspect = aspect > 0 ? aspect : 0;
  PlaceView();
}
