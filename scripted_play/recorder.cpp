// Recorder: input events and frame lengths into a recording.
#include "scripted_play/recorder.h"

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace {
// Room for about ten minutes at 60 frames per second before the list first grows.
constexpr size_t kReservedFrames = 36000;
}  // namespace

Recorder::Recorder(const RecordingHeader& header) : width_(header.width), height_(header.height) {
  script_.recording = header;
  script_.dts.reserve(kReservedFrames);
  Input::SetObserver(this);
}

// Clears the observer slot, since the input layer would otherwise keep a pointer to a destroyed
// object.
Recorder::~Recorder() {
  Input::SetObserver(nullptr);
}

void Recorder::BeforeFrame() {
  if (Full() || (Screen::width == width_ && Screen::height == height_)) return;
  width_ = Screen::width;
  height_ = Screen::height;
  ScriptEvent e;
  e.when = ScriptEvent::When::kFrame;
  e.frame = Time::frameCount;
  e.payload = ScriptResize{width_, height_};
  script_.events.push_back(e);
}

void Recorder::AfterFrame() {
  if (Full()) return;
  script_.dts.push_back(Time::unscaledDeltaTime);
  if (Full())
    LogWarning("recording stops after %d frames, the longest run a replay plays", kMaxScriptFrames);
}

bool Recorder::Full() const {
  return script_.dts.size() >= static_cast<size_t>(kMaxScriptFrames);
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
  if (Full()) return;
  ScriptEvent e;
  e.when = ScriptEvent::When::kFrame;
  e.frame = frame;
  e.screen = true;
  const ScriptPointer at{event.position, event.button};
  switch (event.kind) {
    case InputEvent::Kind::kMouseDown:
      e.payload = ScriptPress{at};
      break;
    case InputEvent::Kind::kMouseUp:
      e.payload = ScriptRelease{at};
      break;
    case InputEvent::Kind::kMouseMove:
      e.payload = ScriptMove{{event.position, 0}};
      break;
    case InputEvent::Kind::kWheel:
      e.payload = ScriptScroll{event.wheel};
      e.screen = false;
      break;
    case InputEvent::Kind::kTouchDown:
    case InputEvent::Kind::kTouchMove:
    case InputEvent::Kind::kTouchUp:
      e.payload = ScriptTouch{event.kind, FingerIndex(event.fingerId), event.position};
      break;
    case InputEvent::Kind::kKeyDown:
    case InputEvent::Kind::kKeyUp:
      e.payload =
          ScriptKey{event.key, event.kind == InputEvent::Kind::kKeyDown ? ScriptKeyStroke::kDown
                                                                        : ScriptKeyStroke::kUp};
      e.screen = false;
      break;
  }
  script_.events.push_back(std::move(e));
}
