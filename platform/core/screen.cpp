#include "platform/core/screen.h"

int Screen::width = 1280;
int Screen::height = 720;
int Screen::surfaceWidth = 1280;
int Screen::surfaceHeight = 720;
int Screen::viewX = 0;
int Screen::viewY = 0;
float Screen::minimumAspect = 0;

namespace {
void PlaceView() {
  const int w = Screen::surfaceWidth, h = Screen::surfaceHeight;
  Screen::width = w;
  Screen::height = h;
  Screen::viewX = 0;
  Screen::viewY = 0;
  const float a = Screen::minimumAspect;
  if (a > 0 && static_cast<float>(w) < a * static_cast<float>(h)) {
    // Rounded to whole pixels, at least one, so the bars stay even.
    int viewH = static_cast<int>(static_cast<float>(w) / a + 0.5f);
    viewH = viewH < 1 ? 1 : (viewH > h ? h : viewH);
    Screen::height = viewH;
    Screen::viewY = (h - viewH) / 2;
  }
}
}  // namespace

bool Screen::Contains(Vector2 pixel) {
  // Written so that NaN is outside.
  return pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(width) &&
         pixel.y < static_cast<float>(height);
}

void Screen::SetSize(int w, int h) {
  surfaceWidth = w > 0 ? w : 1;
  surfaceHeight = h > 0 ? h : 1;
  PlaceView();
}

void Screen::SetMinimumAspect(float aspect) {
  minimumAspect = aspect > 0 ? aspect : 0;
  PlaceView();
}
