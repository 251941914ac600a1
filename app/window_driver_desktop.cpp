#include "app/window_runner.h"

int DriveWindowLoop(std::unique_ptr<WindowLoop> loop) {
  while (loop->Turn()) {
  }
  return loop->code();
}
