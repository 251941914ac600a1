#include "platform/core/screen.h"

int Screen::width = 1280;
int Screen::height = 720;
int Screen::viewX = 0;
int Screen::viewY = 0;
int Screen::viewWidth = 1280;
int Screen::viewHeight = 720;
float Screen::minimumAspect = 0;

namespace {
// As asked: left, top, right, bottom.
int g_safeInsets[4] = {0, 0, 0, 0};
int g_safeVersion = 0;

int Kept(int inset, int side) {
  const int most = side / 4;
  return inset < 0 ? 0 : (inset > most ? most : inset);
}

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

void Screen::SetSafeInsets(int left, int top, int right, int bottom) {
  const int asked[4] = {left, top, right, bottom};
  for (int i = 0; i < 4; ++i) {
    if (g_safeInsets[i] == asked[i]) continue;
    g_safeInsets[i] = asked[i];
    ++g_safeVersion;
  }
}

int Screen::SafeX() {
  return Kept(g_safeInsets[0], width);
}

int Screen::SafeY() {
  return Kept(g_safeInsets[3], height);
}

int Screen::SafeWidth() {
  return width - SafeX() - Kept(g_safeInsets[2], width);
}

int Screen::SafeHeight() {
  return height - SafeY() - Kept(g_safeInsets[1], height);
}

bool Screen::InSafeArea(Vector2 pixel) {
  return Inside(pixel, static_cast<float>(SafeX()), static_cast<float>(SafeY()),
                static_cast<float>(SafeWidth()), static_cast<float>(SafeHeight()));
}

bool Screen::ParkedInInsets(float x, float y, float w, float h) {
  const float x0 = static_cast<float>(SafeX()), y0 = static_cast<float>(SafeY());
  const float x1 = x0 + static_cast<float>(SafeWidth()), y1 = y0 + static_cast<float>(SafeHeight());
  const bool outsideSafe = x + w <= x0 || x >= x1 || y + h <= y0 || y >= y1;
  const bool onSurface =
      x + w > 0 && x < static_cast<float>(width) && y + h > 0 && y < static_cast<float>(height);
  return outsideSafe && onSurface;
}

int Screen::SafeInsetsVersion() {
  return g_safeVersion;
}
