// What the page calls in the game: its state as JSON (window.resortera.dumpState), the
// browser's back gesture as the back key, a write of pending changes before the page goes, and
// the screen's safe area.
#include <emscripten.h>

#include <string>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/inspect/state_dump.h"
#include "platform/storage/player_prefs.h"
#include "scripted_play/game_state.h"

extern "C" {

// The --dump-state JSON of the scene as it is now. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* resortera_dump_state() {
  static std::string text;
  text = StateDumpText(WriteGameStatics);
  return text.c_str();
}

// The back key pressed and released, applied at the next frame start as a real key is.
EMSCRIPTEN_KEEPALIVE void resortera_press_back() {
  Input::FeedKey(Key::kBack, true);
  Input::FeedKey(Key::kBack, false);
}

// Writes the preference changes still waiting for their frame (the page is being hidden).
EMSCRIPTEN_KEEPALIVE void resortera_save_now() {
  PlayerPrefs::Save();
}

// The page's safe-area insets (CSS env(safe-area-inset-*)) in canvas pixels from each edge.
EMSCRIPTEN_KEEPALIVE void resortera_set_safe_area(int left, int top, int right, int bottom) {
  Screen::SetSafeInsets(left, top, right, bottom);
}
}
