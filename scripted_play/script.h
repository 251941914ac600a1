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
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/input/touch_injection.h"

// The longest run a script or recording may ask for, so that every run ends: no event later
// than kMaxScriptSeconds ("t") or kMaxScriptFrames ("frame"), no more frame lengths than
// kMaxScriptFrames. The recorder stops there too.
inline constexpr double kMaxScriptSeconds = 3600;
inline constexpr int kMaxScriptFrames = 1000000;
// Largest script or recording file read.
inline constexpr size_t kMaxScriptFileBytes = 128u << 20;

// In the order of ScriptEvent::Payload's alternatives.
enum class ScriptEventKind : uint8_t {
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

// What each kind of event carries.
struct ScriptClick {
  std::string target;  // an object name, or names from an ancestor down ("Pausa/Reiniciar")
};
struct ScriptPointer {
  Vector2 at;
  int button = 0;  // 0 primary, 1 secondary, 2 middle
};
struct ScriptPress : ScriptPointer {};
struct ScriptMove : ScriptPointer {};
struct ScriptRelease : ScriptPointer {};
struct ScriptTouches {
  std::vector<TouchInjector::Finger> fingers;  // every finger down after the event
};
// One raw finger event: kTouchDown, kTouchMove or kTouchUp of finger `finger` at `at`.
struct ScriptTouch {
  InputEvent::Kind phase = InputEvent::Kind::kTouchDown;
  int finger = 0;
  Vector2 at;
};
struct ScriptScroll {
  float notches = 0;  // wheel notches, positive away from the user
};
// Character button `character` (1-based, in bar order), the pull from the anchor, an optional
// ability press that many seconds after the release, and the frames the pull takes (5 or more).
struct ScriptShoot {
  int character = 1;
  Vector2 pull;
  std::optional<float> abilityAfter;
  int pullFrames = 6;
};
struct ScriptAbility {};
// A dotted path into the state dump and what it must be.
struct ScriptExpect {
  std::string path;
  std::optional<nlohmann::json> equals;
  std::optional<double> min, max;
};
struct ScriptResize {
  int width = 0, height = 0;  // the new screen size in pixels
};
// Which key, and a whole press (down, then up a frame later) or only one half of it.
enum class ScriptKeyStroke : uint8_t { kPress, kDown, kUp };
struct ScriptKey {
  Key key = Key::kEscape;
  ScriptKeyStroke stroke = ScriptKeyStroke::kPress;
};

// One event: when it applies, whether its positions are pixels, and its kind's payload. Kept
// small (a long recording holds a million of them); an expectation, rare and large, is held
// apart.
struct ScriptEvent {
  // When the event applies: at the first frame that starts at or after time t (unscaled
  // seconds) or frame number `frame` (Time::frameCount), or as soon as the events before it
  // are done (kNow: events appended in process).
  enum class When : uint8_t { kNow, kTime, kFrame };
  using KeyStroke = ScriptKeyStroke;
  using Payload = std::variant<ScriptClick, ScriptPress, ScriptMove, ScriptRelease, ScriptTouches,
                               ScriptTouch, ScriptScroll, ScriptShoot, ScriptAbility,
                               std::shared_ptr<const ScriptExpect>, ScriptResize, ScriptKey>;

  When when = When::kNow;
  bool screen = false;  // positions in pixels instead of world units
  int frame = 0;
  double t = 0;
  Payload payload;

  ScriptEventKind kind() const { return static_cast<ScriptEventKind>(payload.index()); }
  // The payload as its kind's type (the kind must be that one).
  template <class T>
  const T& As() const {
    return std::get<T>(payload);
  }
  template <class T>
  T& As() {
    return std::get<T>(payload);
  }
  // Press, move and release: where and which button; nullptr for other kinds.
  const ScriptPointer* pointer() const;
  // An expect's check (the kind must be kExpect).
  const ScriptExpect& expect() const {
    return *std::get<std::shared_ptr<const ScriptExpect>>(payload);
  }

  // A press, move or release (`kind` one of them) at `at`.
  static ScriptEvent Pointer(ScriptEventKind kind, Vector2 at, int button = 0);
  static ScriptEvent Expect(ScriptExpect check);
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
  // A deque: a long recording grows without copying what it holds.
  std::deque<ScriptEvent> events;
};

// Reads and checks a whole script. On the first fault returns false with `error` naming the
// event index and field, e.g. `event 3 (shoot): field "character": must be a whole number from
// 1`. Reads the text as it goes, one event at a time, so memory grows with the events kept,
// not with the text's nesting or numbers. Never throws.
bool ParseScript(std::string_view text, Script& out, std::string& error);
// ParseScript on a file's contents; the error names the file first. Only a regular file of at
// most kMaxScriptFileBytes is read (a FIFO or a device is refused without waiting on it).
bool LoadScriptFile(const std::string& path, Script& out, std::string& error);

// The script as JSON (recordings are written this way); ParseScript reads it back unchanged.
nlohmann::ordered_json ScriptToJson(const Script& script);
// Writes ScriptToJson to a file through a temporary file. False (logged) on a write error.
bool WriteScriptFile(const std::string& path, const Script& script);
