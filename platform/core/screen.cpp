#include "platform/core/screen.h"

int Screen::width = 1280;
int Screen::height = 720;

void Screen::SetSize(int w, int h) {
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}
