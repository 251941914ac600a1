// The window loop in a page: the browser's animation frame callback runs one turn per frame,
// and the page hears of the first presented frame and of the end of the run.
#include <emscripten.h>

#include "app/window_runner.h"
#include "platform/storage/player_prefs.h"

namespace {
void Turn(void* arg) {
  auto* loop = static_cast<WindowLoop*>(arg);
  const bool goesOn = loop->Turn();
  if (loop->framesPresented() == 1)
    EM_ASM(Module.resorteraPresented && Module.resorteraPresented());
  if (goesOn) return;
  emscripten_cancel_main_loop();
  const int code = loop->FinishScriptedRun();
  // Changes wait for a frame's end to be written; there is no later frame.
  PlayerPrefs::Save();
  EM_ASM({ Module.resorteraEnded&& Module.resorteraEnded($0); }, code);
}
}  // namespace

int DriveWindowLoop(std::unique_ptr<WindowLoop> loop) {
  // 0 frames a second: at the display's pace. Simulating an infinite loop leaves main here;
  // the loop lives as long as the page.
  emscripten_set_main_loop_arg(Turn, loop.release(), 0, 1);
  return 0;  // not reached
}
