// Timed sequences and delayed calls: the frame scheduler.
//
// Both lists are walked by index up to the size they had when the tick began: steps and calls
// may start new sequences or calls (those wait for the next tick) or stop existing ones (they
// are marked and removed after the walk), so nothing is erased under the loop.
#include "platform/timing/timed_sequence.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/block_pool.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {
// Float slack so that 60 frames of 1/60 s finish a 1 s wait despite rounding.
constexpr float kSlack = 1e-5f;
// Each frame size class starts with this much room: 256 frames of up to 128 bytes, the size of
// a piece's one-wait sequence, and 16 of the largest class.
constexpr size_t kFrameChunkBytes = 32 * 1024;

// Never destroyed: a frame may be freed during static destruction, after any pool object's
// destructor would have run.
BlockPool& FramePool() {
  static BlockPool* pool = new BlockPool(kFrameChunkBytes);
  return *pool;
}
// Made at program start, before any level is built.
[[maybe_unused]] const BlockPool& kFramePoolAtStart = FramePool();

struct Running {
  std::coroutine_handle<Sequence::promise_type> root;
  ObjectHandle owner;
  uint64_t id;
  bool hasOwner;
  bool stopped;  // remove after the walk
  bool active;   // being resumed right now (maybe nested in another's step): not destroyable
};

struct Pending {
  std::function<void()> fn;
  const Component* component;
  ObjectHandle owner;
  float remaining;
  bool fresh;
  bool cancelled;
};

struct Scheduler {
  Scheduler() {
    running.reserve(256);
    calls.reserve(256);
  }
  std::vector<Running> running;
  std::vector<Pending> calls;
  uint64_t nextId = 1;
  bool ticking = false;
  int depth = 0;  // sequences being resumed (a step may start another)
  // Some entry is stopped, or some call cancelled, and still in its list.
  bool anyStopped = false;
  bool anyCancelled = false;
  // The world's torn-down count when every listed owner was last known alive. Only a teardown
  // makes an owner's handle stale, so while the count is unchanged the owners need no lookup.
  uint64_t ownersAliveAt = 0;
};

Scheduler& S() {
  static Scheduler scheduler;
  return scheduler;
}

void StopEntry(Running& r) {
  r.stopped = true;
  S().anyStopped = true;
  // A running frame cannot be destroyed under itself: it goes once it has suspended.
  if (!r.active && r.root) {
    r.root.destroy();
    r.root = nullptr;
  }
}

void Cancel(Pending& c) {
  c.cancelled = true;
  S().anyCancelled = true;
}

void DestroyStoppedNow(Scheduler& s);

// Removes stopped entries, unless a walk or a step is under way (indices must hold then).
void DestroyStopped(Scheduler& s = S()) {
  if (!s.ticking && s.depth == 0 && s.anyStopped) DestroyStoppedNow(s);
}

void DestroyStoppedNow(Scheduler& s) {
  for (Running& r : s.running)
    if (r.stopped) StopEntry(r);
  std::erase_if(s.running, [](const Running& r) { return r.stopped && !r.active; });
  s.anyStopped =
      std::any_of(s.running.begin(), s.running.end(), [](const Running& r) { return r.stopped; });
}

// Runs entry index to its next wait (or its end). The list may grow meanwhile, so the entry is
// found again by index afterwards.
void Resume(size_t index, std::coroutine_handle<> what) {
  Scheduler& s = S();
  s.running[index].active = true;
  ++s.depth;
  what.resume();
  --s.depth;
  Running& r = s.running[index];
  r.active = false;
  if (r.root.done() || r.stopped) StopEntry(r);
}

// A wait begun during a frame before the tick (in Update, say) must not count that frame's
// delta, so that it ends n frames after it began; one begun between frames counts the next.
bool BegunThisFrame() {
  return Engine::InFrame() && !S().ticking;
}
}  // namespace

// ---- Sequence ----

Sequence::Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(
    std::coroutine_handle<promise_type> awaiting) noexcept {
  promise_type& child = handle_.promise();
  child.root = awaiting.promise().root;
  child.continuation = awaiting;
  return handle_;  // run the nested sequence right away
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // The outer sequence resumes now; this frame is destroyed by the outer one's temporary.
    if (p.root != nullptr) p.root->leaf = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();  // a root: the scheduler sees done() and removes it
}

void* Sequence::promise_type::operator new(size_t bytes) {
  return FramePool().Allocate(bytes);
}

void Sequence::promise_type::operator delete(void* frame, size_t bytes) noexcept {
  FramePool().Free(frame, bytes);
}

void Sequence::promise_type::unhandled_exception() {
  LogError("a timed sequence threw an exception");
  std::terminate();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
  Sequence::promise_type* root = h.promise().root;
  if (root == nullptr) return;  // never started by the scheduler: stays suspended
  root->leaf = h;
  root->remaining = seconds;
  root->fresh = BegunThisFrame();
}

// ---- TimedSequences ----

SequenceId TimedSequences::Start(ObjectHandle owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  Scheduler& s = S();
  auto root = std::exchange(sequence.handle_, nullptr);
  Sequence::promise_type& p = root.promise();
  p.root = &p;
  p.leaf = root;
  bool hasOwner = owner.slot != 0;
  if (hasOwner && !owner.IsAlive()) {
    root.destroy();
    return {};
  }
  SequenceId id{s.nextId++};
  s.running.push_back({root, owner, id.value, hasOwner, false, false});
  Resume(s.running.size() - 1, root);  // up to the first wait, now
  DestroyStopped();
  return id;
}

void TimedSequences::Stop(SequenceId id) {
  if (id.value == 0) return;
  for (Running& r : S().running)
    if (r.id == id.value && !r.stopped) StopEntry(r);
  DestroyStopped();
}

void TimedSequences::StopOwnedBy(ObjectHandle owner) {
  for (Running& r : S().running)
    if (r.hasOwner && r.owner == owner && !r.stopped) StopEntry(r);
  DestroyStopped();
}

bool TimedSequences::IsRunning(SequenceId id) {
  if (id.value == 0) return false;
  for (const Running& r : S().running)
    if (r.id == id.value) return !r.stopped;
  return false;
}

int TimedSequences::RunningCount() {
  int n = 0;
  for (const Running& r : S().running) n += r.stopped ? 0 : 1;
  return n;
}

int TimedSequences::FramesInUse() {
  return static_cast<int>(FramePool().totalInUse());
}

void TimedSequences::Tick(float dt) {
  Scheduler& s = S();
  if (s.ticking) return;  // no re-entry from a step
  s.ticking = true;
  const World& world = World::Get();
  // A step or a call may tear objects down (a scene load), so the count is read again for each
  // entry; owners checked before such a teardown are checked once more on the next tick.
  const uint64_t tornDownAtStart = world.objectsTornDown();
  auto ownerGone = [&world, &s](ObjectHandle owner) {
    return world.objectsTornDown() != s.ownersAliveAt && world.Resolve(owner) == nullptr;
  };
  size_t count = s.running.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = s.running[i];
    if (r.stopped) continue;
    if (r.hasOwner && ownerGone(r.owner)) {
      StopEntry(r);
      continue;
    }
    Sequence::promise_type& p = r.root.promise();
    if (p.fresh) {
      p.fresh = false;
      continue;
    }
    p.remaining -= dt;
    if (p.remaining > kSlack) continue;
    Resume(i, p.leaf);
  }

  count = s.calls.size();
  for (size_t i = 0; i < count; ++i) {
    Pending& c = s.calls[i];
    if (c.cancelled) continue;
    if (ownerGone(c.owner)) {
      Cancel(c);
      continue;
    }
    if (c.fresh) {
      c.fresh = false;
      continue;
    }
    c.remaining -= dt;
    if (c.remaining > kSlack) continue;
    Cancel(c);
    std::function<void()> fn = std::move(c.fn);  // the call may add calls and move the list
    fn();
  }
  if (s.anyCancelled) {
    std::erase_if(s.calls, [](const Pending& c) { return c.cancelled; });
    s.anyCancelled = false;
  }
  if (world.objectsTornDown() == tornDownAtStart) s.ownersAliveAt = tornDownAtStart;
  s.ticking = false;
  DestroyStopped(s);
}

void TimedSequences::StopAll() {
  for (Running& r : S().running)
    if (!r.stopped) StopEntry(r);
  DestroyStopped();
  DelayedCalls::CancelAll();
}

// ---- DelayedCalls ----

void DelayedCalls::Invoke(Component& component, std::function<void()> fn, float seconds) {
  if (!fn) return;
  S().calls.push_back({std::move(fn), &component, component.gameObject().handle(), seconds,
                       BegunThisFrame(), false});
}

void DelayedCalls::CancelInvoke(Component& component) {
  Scheduler& s = S();
  for (Pending& c : s.calls)
    if (c.component == &component) Cancel(c);
  if (!s.ticking) std::erase_if(s.calls, [](const Pending& c) { return c.cancelled; });
}

bool DelayedCalls::IsInvoking(const Component& component) {
  for (const Pending& c : S().calls)
    if (c.component == &component && !c.cancelled) return true;
  return false;
}

void DelayedCalls::CancelAll() {
  Scheduler& s = S();
  for (Pending& c : s.calls) Cancel(c);
  if (!s.ticking) s.calls.clear();
}

int DelayedCalls::PendingCount() {
  int n = 0;
  for (const Pending& c : S().calls) n += c.cancelled ? 0 : 1;
  return n;
}
