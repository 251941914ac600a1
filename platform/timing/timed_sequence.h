// Timed sequences: C++20 coroutines run by a frame scheduler, waiting in scaled time, and
// delayed calls of a component's operation. Both are ticked once per frame after Update.
//
//   Sequence Flight(Ball* ball) {
//     co_await Wait(0.15f);  // scaled seconds; paused while Time::timeScale is 0
//     ball->ActivarCamara();
//     co_await OtherSequence();  // runs another sequence to its end
//   }
//   TimedSequences::Start(gameObject().handle(), Flight(this));
//
// A sequence keeps running while its owner is inactive; it is dropped (its frame destroyed,
// never resumed again) when the owner is destroyed, when stopped, or by StopAll. Coroutine
// frames come from a block pool made at program start and reused, so neither making nor
// running sequences allocates in steady play (only a concurrency beyond every earlier peak
// grows the pool, once).
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/scene/object_handle.h"

class Component;

class Sequence {
 public:
  struct promise_type {
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Nothing runs until the sequence is started or awaited.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      // A nested sequence hands control back to the one awaiting it.
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Coroutine frames from the sequence frame pool (bytes: the frame's size).
    static void* operator new(size_t bytes);
    static void operator delete(void* frame, size_t bytes) noexcept;

    // The outermost sequence of this chain; it carries the scheduler state.
    promise_type* root = nullptr;
    std::coroutine_handle<> continuation;  // the sequence awaiting this one
    // Root only: the coroutine to resume next and what it waits for.
    std::coroutine_handle<> leaf;
    float remaining = 0;  // scaled seconds still to wait
    bool fresh = false;   // the wait began this frame, outside the tick: it starts next tick
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept;
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  // Destroys the coroutine frame if this object still owns it (never started).
  ~Sequence();

  // True for a sequence made by a coroutine and not yet handed to the scheduler.
  bool valid() const { return handle_ != nullptr; }

  // co_await of a sequence inside another runs it at once and resumes the outer one when it
  // ends (waits inside count as the outer sequence's waits).
  bool await_ready() const noexcept { return handle_ == nullptr || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend struct TimedSequences;
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Awaitable pause of a sequence by scaled seconds. Wait(0) (or less) resumes on the next frame's
// tick, even at time scale 0.
struct WaitAwaiter {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(float seconds) {
  return {seconds};
}

// Identifies one started sequence; stale once it has ended or been stopped.
struct SequenceId {
  uint64_t value = 0;
  bool operator==(const SequenceId&) const = default;
};

struct TimedSequences {
  // Runs the sequence up to its first wait at once, then steps it on the frame ticks. An empty
  // owner handle means no owner (only StopAll or Stop ends it early).
  static SequenceId Start(ObjectHandle owner, Sequence sequence);
  // Stops one sequence; a stale id does nothing.
  static void Stop(SequenceId id);
  // Stops every sequence of that owner.
  static void StopOwnedBy(ObjectHandle owner);
  static bool IsRunning(SequenceId id);
  // Sequences waiting now.
  static int RunningCount();
  // Coroutine frames alive now: started sequences, the ones they await, and sequences made
  // but not started.
  static int FramesInUse();

  // Advances every waiting sequence and delayed call by dt scaled seconds. Called once per
  // frame by the engine.
  static void Tick(float dt);
  // Drops every sequence and delayed call.
  static void StopAll();
};

struct DelayedCalls {
  // Calls fn after seconds of scaled time (on the tick of the frame in which they have passed),
  // unless cancelled or the component's object is destroyed first. Runs while inactive too.
  static void Invoke(Component& component, std::function<void()> fn, float seconds);
  // Cancels the component's pending calls.
  static void CancelInvoke(Component& component);
  // True while the component has a pending call.
  static bool IsInvoking(const Component& component);
  // Cancels every pending call.
  static void CancelAll();
  static int PendingCount();
};
