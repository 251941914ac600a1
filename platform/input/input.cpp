// Input: per-frame pointer state rolled from fed and scheduled events.
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_state.h"

namespace {
constexpr int kButtons = 3;
constexpr float kScrollPerNotch = 0.1f;

// byTime tells which of frame and seconds decides when the event is due; the other is stored as 0
// and not looked at.
struct Scheduled {
  bool byTime;
  int frame;
  double seconds;
  InputEvent event;
};

// The held arrays, the mouse position and live touches carry over from frame to frame, while down,
// up, keyDown and wheel describe one frame and are cleared by BeginFrame. Events wait in pending
// or scheduled until BeginFrame collects them in due and applies them.
struct State {
  std::array<bool, kButtons> held{}, down{}, up{};
  Vector2 mouse;
  float wheel = 0;
  std::array<Touch, Input::kMaxTouches> touches{};
  int touchCount = 0;
  // Keys: held now, and went down this frame.
  std::array<bool, Input::kKeys> keyHeld{}, keyDown{};
  std::vector<InputEvent> pending;
  std::vector<Scheduled> scheduled;
  std::vector<InputEvent> due;  // scratch
  InputObserver* observer = nullptr;
};

// Constant-initialised, so it exists before any code runs and a read is a plain load (the
// state is read many times a frame).
constinit State g_state;

State& S() {
  return g_state;
}

class InputSystem final : public EngineSystem {
 public:
  void BeginFrame() override { Input::BeginFrame(); }
  void Reset() override { Input::Reset(); }
};

// Registered once at start-up; input runs first in every frame that has this file linked.
struct Registrar {
  // Runs during static initialisation, which works because g_state is constant-initialised. The
  // system is a function-local static, so the pointer given to the engine stays valid after the
  // constructor returns.
  Registrar() {
    static InputSystem system;
    Engine::AddSystem(&system);
    S().pending.reserve(64);
    S().scheduled.reserve(64);
    S().due.reserve(64);
  }
} g_registrar;

bool ValidButton(int b) {
  return b >= 0 && b < kButtons;
}

bool ValidKey(Key key) {
  // The unsigned cast lets one comparison do both ends: a negative value would turn into a huge
  // one and fail.
  return static_cast<size_t>(key) < static_cast<size_t>(Input::kKeys);
}

// Returns a pointer into the touches array, or nullptr for an unknown finger. BeginFrame compacts
// that array, so the pointer must not be kept across frames.
Touch* FindTouch(int fingerId) {
  State& s = S();
  for (int i = 0; i < s.touchCount; ++i)
    if (s.touches[static_cast<size_t>(i)].fingerId == fingerId)
      return &s.touches[static_cast<size_t>(i)];
  return nullptr;
}

void Apply(const InputEvent& e) {
  State& s = S();
  switch (e.kind) {
    case InputEvent::Kind::kMouseDown:
      // An event for an unknown button is dropped whole and does not move the pointer either.
      if (!ValidButton(e.button)) return;
      s.mouse = e.position;
      // Only a real change sets down, so a repeated press is no new click. A press and release in
      // one frame leave held false but both down and up true, so a quick click is still seen.
      if (!s.held[static_cast<size_t>(e.button)]) {
        s.held[static_cast<size_t>(e.button)] = true;
        s.down[static_cast<size_t>(e.button)] = true;
      }
      break;
    case InputEvent::Kind::kMouseUp:
      if (!ValidButton(e.button)) return;
      s.mouse = e.position;
      if (s.held[static_cast<size_t>(e.button)]) {
        s.held[static_cast<size_t>(e.button)] = false;
        s.up[static_cast<size_t>(e.button)] = true;
      }
      break;
    case InputEvent::Kind::kMouseMove:
      s.mouse = e.position;
      break;
    case InputEvent::Kind::kWheel:
      // Adds up over the frame: events of 1 and 2 notches give 0.3.
      s.wheel += e.wheel * kScrollPerNotch;
      break;
    case InputEvent::Kind::kTouchDown: {
      // A finger already listed, or one beyond kMaxTouches, is ignored; its later moves do not
      // create a touch either.
      if (FindTouch(e.fingerId) != nullptr || s.touchCount >= Input::kMaxTouches) return;
      Touch& t = s.touches[static_cast<size_t>(s.touchCount++)];
      t = Touch{e.fingerId, e.position, {}, TouchPhase::kBegan};
      break;
    }
    case InputEvent::Kind::kTouchMove:
    case InputEvent::Kind::kTouchUp: {
      Touch* t = FindTouch(e.fingerId);
      if (t == nullptr || t->phase == TouchPhase::kEnded) return;
      // Several moves in a frame add up: from x = 10 to 13 and then to 15 gives a delta of 5. The
      // delta must be taken before position is overwritten.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      if (e.kind == InputEvent::Kind::kTouchUp)
        t->phase = TouchPhase::kEnded;
      else if (t->phase != TouchPhase::kBegan)
        t->phase = TouchPhase::kMoved;
      break;
    }
    case InputEvent::Kind::kKeyDown:
    case InputEvent::Kind::kKeyUp: {
      if (!ValidKey(e.key)) return;
      const auto k = static_cast<size_t>(e.key);
      const bool down = e.kind == InputEvent::Kind::kKeyDown;
      // Tests the old held state, so it must come before the next line. Repeated key-down events
      // for a held key do not set keyDown again.
      if (down && !s.keyHeld[k]) s.keyDown[k] = true;
      s.keyHeld[k] = down;
      break;
    }
  }
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && S().down[static_cast<size_t>(button)];
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && S().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && S().up[static_cast<size_t>(button)];
}
Vector3 Input::mousePosition() {
  return Vector3(S().mouse);
}
int Input::touchCount() {
  return S().touchCount;
}

// index is a place in the list, not a finger id. A touch can move to a lower index when an earlier
// one is removed, so follow a finger by its fingerId.
Touch Input::GetTouch(int index) {
  State& s = S();
  if (index < 0 || index >= s.touchCount) {
    LogAuthoringError("Input::GetTouch(%d) with %d touches", index, s.touchCount);
    return {};
  }
  return s.touches[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(Key key) {
  return ValidKey(key) && S().keyDown[static_cast<size_t>(key)];
}

float Input::GetAxis(std::string_view name) {
  // The one axis known here; other names read as 0 without a message.
  if (name == "Mouse ScrollWheel") return S().wheel;
  return 0.0f;
}

// Only queues the event: what the getters return does not change until the next BeginFrame.
void Input::Feed(const InputEvent& event) {
  S().pending.push_back(event);
}

void Input::FeedMouseButton(int button, bool down, Vector2 pixel) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::kMouseDown : InputEvent::Kind::kMouseUp;
  e.button = button;
  e.position = pixel;
  Feed(e);
}

void Input::FeedMouseMove(Vector2 pixel) {
  InputEvent e;
  e.kind = InputEvent::Kind::kMouseMove;
  e.position = pixel;
  Feed(e);
}

void Input::FeedWheel(float notches) {
  InputEvent e;
  e.kind = InputEvent::Kind::kWheel;
  e.wheel = notches;
  Feed(e);
}

namespace {
void FeedTouch(InputEvent::Kind kind, int fingerId, Vector2 pixel) {
  InputEvent e;
  e.kind = kind;
  e.fingerId = fingerId;
  e.position = pixel;
  Input::Feed(e);
}
}  // namespace

void Input::FeedTouchDown(int fingerId, Vector2 pixel) {
  FeedTouch(InputEvent::Kind::kTouchDown, fingerId, pixel);
}
void Input::FeedTouchMove(int fingerId, Vector2 pixel) {
  FeedTouch(InputEvent::Kind::kTouchMove, fingerId, pixel);
}
void Input::FeedTouchUp(int fingerId, Vector2 pixel) {
  FeedTouch(InputEvent::Kind::kTouchUp, fingerId, pixel);
}

void Input::FeedKey(Key key, bool down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::kKeyDown : InputEvent::Kind::kKeyUp;
  e.key = key;
  Feed(e);
}

void Input::ScheduleAtFrame(int frame, const InputEvent& event) {
  S().scheduled.push_back({false, frame, 0.0, event});
}

void Input::ScheduleAtTime(double seconds, const InputEvent& event) {
  S().scheduled.push_back({true, 0, seconds, event});
}

// A plain pointer that is not owned: the observer must stay alive until another one, or nullptr,
// is set. Reset leaves it in place.
void Input::SetObserver(InputObserver* observer) {
  S().observer = observer;
}

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.wheel = 0;
  s.keyDown.fill(false);
  // Touches that ended last frame are gone; the others stand still until an event moves them.
  int kept = 0;
  // Compacts in place and keeps the order. kept never exceeds i, so no touch is overwritten before
  // it has been read.
  for (int i = 0; i < s.touchCount; ++i) {
    Touch t = s.touches[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled) continue;
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = {};
    s.touches[static_cast<size_t>(kept++)] = t;
  }
  s.touchCount = kept;

  // Fed events first (they happened before this frame), then scheduled ones now due, each in
  // the order given.
  s.due.clear();
  // Swapping empties pending and lets the two vectors reuse each other's storage. An event fed
  // while the loop below runs goes to pending and waits for the next frame.
  s.due.swap(s.pending);
  size_t keep = 0;
  for (size_t i = 0; i < s.scheduled.size(); ++i) {
    const Scheduled& e = s.scheduled[i];
    // The small tolerance absorbs rounding in summed times: ten steps of 0.1 can add up to
    // 0.9999999999999999, and an event set for 1.0 is still due then. Both tests use "at or
    // after", so an event whose moment was skipped comes late rather than being lost.
    bool isDue = e.byTime ? Time::unscaledTime >= e.seconds - 1e-9 : Time::frameCount >= e.frame;
    if (isDue)
      s.due.push_back(e.event);
    else
      s.scheduled[keep++] = e;
  }
  s.scheduled.resize(keep);
  for (const InputEvent& e : s.due) {
    // The observer is told before the event takes effect, and also about events that Apply then
    // ignores.
    if (s.observer) s.observer->OnInputApplied(Time::frameCount, e);
    Apply(e);
  }
  s.due.clear();

  // Comes last, once all events of this frame are in the state.
  input_detail::DispatchPointerCalls();
}

void Input::Reset() {
  State& s = S();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.mouse = {};
  s.wheel = 0;
  s.keyHeld.fill(false);
  s.keyDown.fill(false);
  // Setting the count to 0 is enough: entries past touchCount are not read, and a new touch
  // overwrites its entry completely.
  s.touchCount = 0;
  s.pending.clear();
  s.scheduled.clear();
  s.due.clear();
  input_detail::ResetPointerCalls();
}
