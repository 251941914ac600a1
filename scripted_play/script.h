// Scripts: a run's input as a list of timed events, read from JSON and checked whole before
// the first frame. A recording is a script with a header and every frame's length.
//
//   {"events": [
//     {"t": 2.6, "click": "Boton personaje 1"},      widget or object, by name or "A/B" path
//     {"t": 3.0, "press": [x, y]}, {"t": 3.1, "move": [x, y]}, {"t": 3.5, "release": [x, y]},
//     {"t": 4.0, "touches": [[x, y], [x, y, finger]]}, {"t": 4.2, "touches": []},
//     {"t": 4.5, "scroll": -2},                       wheel notches, positive away from the user
//     {"t": 5.0, "shoot": {"character": 2, "pull": [-2.4, -0.8], "ability": 0.8}},
//     {"t": 5.4, "ability": true},
//     {"t": 6.0, "key": "escape"},                    Esc, or "back": a phone's back key
//     {"t": 9.0, "expect": {"path": "statics.Ads.coins", "equals": 56}}
//   ]}
//
// Every event has "t" (unscaled seconds since the start, >= 0) or "frame" (frames completed
// before it applies), never going backwards. Positions are world units unless the event says
// "screen": true (pixels, origin bottom-left). An optional "comment" string is ignored, at the
// top and in events. Recordings add {"recording": {...}, "dts": [...]}; their events also use
// "touch" (one raw finger event: {"finger": F, "phase": "down"|"move"|"up", "at": [x, y]}),
// "resize" ([width, height], the window's new size), "button" (0 primary, 1 secondary,
// 2 middle) on press and release, and "phase" ("down" or "up": one half of a key press) on key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/input/touch_injection.h"

enum class ScriptEventKind {
  kClick,
  kPress,
  kMove,
  kRelease,
  kTouches,
  kTouch,
  kScroll,
  kShoot,
  kAbility,
  kExpect,
  kResize,
  kKey,
};

// The name an event kind has in the file ("click", "shoot" ...).
const char* ScriptEventKindName(ScriptEventKind kind);

struct ScriptEvent {
  // When the event applies: at the first frame that starts at or after time t (unscaled
  // seconds) or frame number `frame` (Time::frameCount), or as soon as the events before it
  // are done (kNow: events appended in process).
  enum class When { kNow, kTime, kFrame };
  When when = When::kNow;
  double t = 0;
  int frame = 0;

  ScriptEventKind kind = ScriptEventKind::kExpect;
  bool screen = false;  // positions in pixels instead of world units
  // click: an object name, or names from an ancestor down ("Pausa/Reiniciar").
  std::string target;
  // press, move, release: where; button 0 primary, 1 secondary, 2 middle.
  Vector2 at;
  int button = 0;
  // touches: every finger down after the event.
  std::vector<TouchInjector::Finger> fingers;
  // touch: one raw finger event (kTouchDown, kTouchMove or kTouchUp) of finger `finger` at `at`.
  InputEvent::Kind touchPhase = InputEvent::Kind::kTouchDown;
  int finger = 0;
  // scroll: wheel notches, positive away from the user.
  float notches = 0;
  // shoot: character button (1-based, in bar order), pull from the anchor, optional ability
  // press that many seconds after the release, and the frames the pull takes (5 or more).
  int character = 1;
  Vector2 pull;
  std::optional<float> abilityAfter;
  int pullFrames = 6;
  // expect: a dotted path into the state dump and what it must be.
  std::string path;
  std::optional<nlohmann::json> equals;
  std::optional<double> min, max;
  // resize: the new screen size in pixels.
  int width = 0, height = 0;
  // key: which key, and a whole press (down, then up a frame later) or only one half of it.
  enum class KeyStroke { kPress, kDown, kUp };
  Key key = Key::kEscape;
  KeyStroke stroke = KeyStroke::kPress;
};

// What a recording says about the run it was made from.
struct RecordingHeader {
  int version = 1;
  std::optional<uint64_t> seed;  // none: the random source's start state
  int level = 0;                 // 0: the run started in the menu
  int width = 1280, height = 720;
};

struct Script {
  std::optional<RecordingHeader> recording;
  std::vector<float> dts;  // recordings: each frame's length in real seconds
  std::vector<ScriptEvent> events;
};

// Reads and checks a whole script. On the first fault returns false with `error` naming the
// event index and field, e.g. `event 3 (shoot): field "character": must be a whole number from
// 1`. Never throws.
bool ParseScript(const std::string& text, Script& out, std::string& error);
// ParseScript on a file's contents; the error names the file first.
bool LoadScriptFile(const std::string& path, Script& out, std::string& error);

// The script as JSON (recordings are written this way); ParseScript reads it back unchanged.
nlohmann::ordered_json ScriptToJson(const Script& script);
// Writes ScriptToJson to a file through a temporary file. False (logged) on a write error.
bool WriteScriptFile(const std::string& path, const Script& script);
