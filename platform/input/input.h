// Input: pointer state (mouse and touch) for any component, and pointer calls on colliders.
//
// Positions are screen pixels (the whole surface, bars included) with the origin at the
// bottom-left corner, y up (the window code flips SDL's top-left coordinates when it feeds them).
// Events fed or injected between two frames are applied at the start of the next frame
// (Engine::RunFrame, input first), so a press and a release fed before the same frame give one
// frame with both GetMouseButtonDown and GetMouseButtonUp true.
//
// Pointer calls: a primary-button press inside the world view (Screen::InView) whose point
// (through Camera::main()) lies on a collider, triggers included, sends OnMouseDown to the
// enabled components of that collider's object; each later frame while the button is held
// sends OnMouseDrag (moving or not); the frame the button is released sends OnMouseUp,
// wherever the pointer then is.
#pragma once

#include <string_view>

#include "platform/core/math.h"

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  // Pixels, origin bottom-left.
  Vector2 position;
  // Movement since the previous frame, pixels.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::kBegan;
};

// Keys the game answers: Esc on a desktop, the back key of a phone (SDL_SCANCODE_AC_BACK).
enum class Key { kEscape, kBack };

// One input event, fed or scheduled (see Input::Feed, Input::ScheduleAtFrame).
struct InputEvent {
  enum class Kind {
    kMouseDown,
    kMouseUp,
    kMouseMove,
    kWheel,
    kTouchDown,
    kTouchMove,
    kTouchUp,
    kKeyDown,
    kKeyUp,
  };
  Kind kind = Kind::kMouseMove;
  Vector2 position;        // pixels, origin bottom-left (mouse and touch kinds)
  int button = 0;          // mouse kinds: 0 primary, 1 secondary, 2 middle
  int fingerId = 0;        // touch kinds
  float wheel = 0;         // kWheel: notches, positive away from the user
  Key key = Key::kEscape;  // key kinds
};

// Sees every input event as it is applied at a frame start (recording a run). Not owned.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  // `frame` is Time::frameCount of the frame the event is applied in.
  virtual void OnInputApplied(int frame, const InputEvent& event) = 0;
};

struct Input {
  static constexpr int kMaxTouches = 10;
  static constexpr int kKeys = 2;

  // --- Reading (any component, any time during a frame) ---
  // The button went down / is held / went up this frame (0 primary, 1 secondary, 2 middle).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Pointer position in pixels, origin bottom-left (z is 0).
  static Vector3 mousePosition();
  // Touches on the screen this frame, including those that ended this frame.
  static int touchCount();
  // Touch i in 0..touchCount()-1; out of range gives an authoring error and an empty touch.
  static Touch GetTouch(int index);
  // The key went down this frame (a key held down does not repeat).
  static bool GetKeyDown(Key key);
  // Named axes: "Mouse ScrollWheel" is this frame's wheel movement (0.1 per notch, positive
  // away from the user). Any other name is 0.
  static float GetAxis(std::string_view name);

  // --- Feeding (window loop, from SDL events; call before Engine::RunFrame) ---
  static void FeedMouseButton(int button, bool down, Vector2 pixel);
  static void FeedMouseMove(Vector2 pixel);
  // Wheel notches, positive away from the user.
  static void FeedWheel(float notches);
  static void FeedTouchDown(int fingerId, Vector2 pixel);
  static void FeedTouchMove(int fingerId, Vector2 pixel);
  static void FeedTouchUp(int fingerId, Vector2 pixel);
  // A key went down (or up), applied at the next frame start like the pointer events (and
  // seen by the observer like them).
  static void FeedKey(Key key, bool down);
  // Any input event, applied at the next frame start.
  static void Feed(const InputEvent& event);

  // --- Injection for headless runs and tests ---
  // Applies the event at the start of frame number `frame` (Time::frameCount while it runs);
  // a frame already past applies at the next frame start.
  static void ScheduleAtFrame(int frame, const InputEvent& event);
  // Applies the event at the start of the first frame whose unscaled time (Time::unscaledTime,
  // seconds) has reached `seconds`.
  static void ScheduleAtTime(double seconds, const InputEvent& event);
  // Shorthands for the primary button, fed for the next frame.
  static void Press(Vector2 pixel) { FeedMouseButton(0, true, pixel); }
  static void MoveTo(Vector2 pixel) { FeedMouseMove(pixel); }
  static void Release(Vector2 pixel) { FeedMouseButton(0, false, pixel); }

  // The observer told of every applied event, or nullptr (the default). Survives Reset.
  static void SetObserver(InputObserver* observer);

  // Rolls the per-frame state: applies what was fed and what is due, then sends the pointer
  // calls. The engine runs it at the start of every frame; runners do not call it.
  static void BeginFrame();
  // Forgets every state, pending and scheduled event (Engine::Reset does it).
  static void Reset();
};
