// Recorder: input events and frame lengths into a recording.
#include "scripted_play/recorder.h"

#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace {
// Room for about ten minutes at 60 frames per second before the lists first grow.
constexpr size_t kReservedFrames = 36000;
}  // namespace

// Takes the screen size from the header, so BeforeFrame adds a resize event on the first frame
// only if the real size differs from the recorded start size.
Recorder::Recorder(const RecordingHeader& header) : width_(header.width), height_(header.height) {
  script_.recording = header;
  script_.dts.reserve(kReservedFrames);
  script_.events.reserve(kReservedFrames / 4);
  Input::SetObserver(this);
}

// Clears the observer slot, since the input layer would otherwise keep a pointer to a destroyed
// object.
Recorder::~Recorder() {
  Input::SetObserver(nullptr);
}

void Recorder::BeforeFrame() {
  // Either side changing is enough. The stored size is updated below, so one change gives one
  // event, not one per frame.
  if (Screen::width == width_ && Screen::height == height_) return;
  width_ = Screen::width;
  height_ = Screen::height;
  ScriptEvent e;
  e.when = ScriptEvent::When::kFrame;
  e.frame = Time::frameCount;
  e.kind = ScriptEventKind::kResize;
  e.width = width_;
  e.height = height_;
  script_.events.push_back(e);
}

void Recorder::AfterFrame() {
  // One entry is added per call, so dts stays in step with the frames only if this runs exactly
  // once for each.
  script_.dts.push_back(Time::unscaledDeltaTime);
}

// Entries stay after a finger lifts, so a returning id gets its old number: ids 77, 12, 77 give 0,
// 1, 0.
int Recorder::FingerIndex(int fingerId) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == fingerId) return static_cast<int>(i);
  fingers_.push_back(fingerId);
  return static_cast<int>(fingers_.size()) - 1;
}

void Recorder::OnInputApplied(int frame, const InputEvent& event) {
  ScriptEvent e;
  e.when = ScriptEvent::When::kFrame;
  e.frame = frame;
  e.screen = true;
  e.at = event.position;
  switch (event.kind) {
    case InputEvent::Kind::kMouseDown:
      e.kind = ScriptEventKind::kPress;
      e.button = event.button;
      break;
    case InputEvent::Kind::kMouseUp:
      e.kind = ScriptEventKind::kRelease;
      e.button = event.button;
      break;
    case InputEvent::Kind::kMouseMove:
      e.kind = ScriptEventKind::kMove;
      break;
    case InputEvent::Kind::kWheel:
      e.kind = ScriptEventKind::kScroll;
      // ReadEvent refuses "screen" on events without a position, so scroll and key events must
      // clear it to be readable again.
      e.screen = false;
      e.notches = event.wheel;
      break;
    case InputEvent::Kind::kTouchDown:
    case InputEvent::Kind::kTouchMove:
    case InputEvent::Kind::kTouchUp:
      e.kind = ScriptEventKind::kTouch;
      e.touchPhase = event.kind;
      e.finger = FingerIndex(event.fingerId);
      break;
    case InputEvent::Kind::kKeyDown:
    case InputEvent::Kind::kKeyUp:
      e.kind = ScriptEventKind::kKey;
      e.screen = false;
      e.key = event.key;
      // Each half is stored separately, because the default kPress would play both halves.
      e.stroke = event.kind == InputEvent::Kind::kKeyDown ? ScriptEvent::KeyStroke::kDown
                                                          : ScriptEvent::KeyStroke::kUp;
      break;
  }
  script_.events.push_back(e);
}
