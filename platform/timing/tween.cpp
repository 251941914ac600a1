// Tweens: the pool, the per-frame advance, and timelines.
//
// Slots are heap blocks that never move (the pool holds pointers), so a reference to a tween
// survives a callback that makes new tweens. A killed tween's slot is recycled only when no
// walk or user callback is under way; until then its bumped generation makes every handle and
// list entry to it stale.
#include "platform/timing/tween.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace {
// Float slack so that 60 frames of 1/60 s finish a 1 s tween despite rounding.
constexpr float kSlack = 1e-5f;

enum class Kind : uint8_t {
  kMove,
  kMoveY,
  kRotate,
  kScale,
  kPunch,
  kFloat,
  kVec2,
  kVec3,
  kTimeline
};

struct Part {
  uint32_t index = 0, generation = 0;  // the tween, unless this is a callback
  float start = 0;
  float consumed = 0;  // timeline time already handed to the tween
  std::function<void()> callback;
  bool fired = false;
};

struct Tween {
  uint32_t index = 0;
  uint32_t generation = 1;
  bool alive = false;
  Kind kind = Kind::kFloat;
  ObjectHandle owner;
  GameObject* ownerObject = nullptr;  // as resolved by the last OwnerAlive
  uint64_t ownerResolvedAt = 0;       // the world's torn-down count at that resolution
  bool hasOwner = false;
  bool started = false;  // start value read
  bool paused = false;
  bool inTimeline = false;
  // The walk's common step applies (see SyncPlain); false until the start value is read.
  bool plain = false;
  Ease ease = Ease::kOutQuad;
  LoopType loopType = LoopType::kRestart;
  int loops = 1;
  int loopsDone = 0;
  float duration = 0, delay = 0, delayElapsed = 0, elapsed = 0;
  Vector3 target, from, change;
  RotateMode mode = RotateMode::kShortest;
  int vibrato = 10;
  float elasticity = 1;
  std::function<float()> getF;
  std::function<void(float)> setF;
  std::function<Vector2()> get2;
  std::function<void(Vector2)> set2;
  std::function<Vector3()> get3;
  std::function<void(Vector3)> set3;
  std::function<void()> onComplete;
  std::vector<Part> parts;  // timeline only
  float timelineEnd = 0;
};

struct Entry {
  uint32_t index, generation;
};

struct Pool {
  // Tweens made ahead, handed out lowest index first, as they would be made on demand, so that
  // starting tweens in play allocates nothing up to this many at once.
  static constexpr uint32_t kMadeAhead = 256;
  // Out of line: inlined, it made P() save every register on each call.
  [[gnu::noinline]] Pool() {
    slots.reserve(1024);
    free.reserve(1024);
    pendingFree.reserve(1024);
    active.reserve(1024);
    for (uint32_t i = 0; i < kMadeAhead; ++i) {
      slots.push_back(std::make_unique<Tween>());
      slots.back()->index = i;
    }
    for (uint32_t i = kMadeAhead; i > 0; --i) free.push_back(i - 1);
  }
  std::vector<std::unique_ptr<Tween>> slots;
  std::vector<uint32_t> free;
  std::vector<uint32_t> pendingFree;  // killed while busy; recycled later
  std::vector<Entry> active;          // top-level tweens in creation order
  int busy = 0;                       // walks and user callbacks under way
  bool stale = false;                 // active holds entries of dead or adopted tweens
};

Pool& P() {
  static Pool pool;
  return pool;
}

// Whether the walk's common step may take this tween: it plays on its own (not a timeline nor a
// timeline's part), has read its start value and is neither paused nor waiting out a delay.
// Called after every change of one of those, so that the walk tests one flag. A flag left false
// only costs time (Advance takes the same step); one left true would play a held tween.
void SyncPlain(Tween& t) {
  t.plain = t.kind != Kind::kTimeline && !t.inTimeline && t.started && !t.paused &&
            !(t.delayElapsed < t.delay);
}

// The per-frame walk passes the pool in rather than fetching it per tween.
Tween* Lookup(Pool& p, uint32_t index, uint32_t generation) {
  if (index >= p.slots.size()) return nullptr;
  Tween* t = p.slots[index].get();
  return t->alive && t->generation == generation ? t : nullptr;
}

void FlushFreeNow(Pool& p);

void FlushFree(Pool& p) {
  if (p.busy == 0 && p.stale) FlushFreeNow(p);
}

void FlushFreeNow(Pool& p) {
  p.stale = false;
  for (uint32_t index : p.pendingFree) {
    Tween& t = *p.slots[index];
    t.getF = nullptr;
    t.setF = nullptr;
    t.get2 = nullptr;
    t.set2 = nullptr;
    t.get3 = nullptr;
    t.set3 = nullptr;
    t.onComplete = nullptr;
    t.parts.clear();
    p.free.push_back(index);
  }
  p.pendingFree.clear();
  std::erase_if(p.active, [&p](const Entry& e) {
    const Tween& t = *p.slots[e.index];
    return !t.alive || t.generation != e.generation || t.inTimeline;
  });
}

// Holds off recycling while user code may still be running inside a tween.
struct BusyScope {
  explicit BusyScope(Pool& pool = P()) : p(pool) { ++p.busy; }
  ~BusyScope() {
    --p.busy;
    FlushFree(p);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  Pool& p;
};

Tween& Acquire(Kind kind, ObjectHandle owner, float duration) {
  Pool& p = P();
  uint32_t index;
  if (!p.free.empty()) {
    index = p.free.back();
    p.free.pop_back();
  } else {
    index = static_cast<uint32_t>(p.slots.size());
    p.slots.push_back(std::make_unique<Tween>());
    p.slots.back()->index = index;
  }
  Tween& t = *p.slots[index];
  uint32_t generation = t.generation;
  std::vector<Part> parts = std::move(t.parts);  // keep the capacity for the next timeline
  t = Tween{};
  t.parts = std::move(parts);
  t.index = index;
  t.generation = generation;
  t.alive = true;
  t.kind = kind;
  t.owner = owner;
  t.hasOwner = owner.slot != 0;
  t.duration = std::max(0.0f, duration);
  p.active.push_back({index, generation});
  return t;
}

TweenHandle HandleOf(const Tween& t);

void Release(Tween& t) {
  if (!t.alive) return;
  t.alive = false;
  ++t.generation;
  P().pendingFree.push_back(t.index);
  P().stale = true;
}

void KillTree(Tween& t);

// Resolves the owner; the target transform is read from this resolution, so every path that
// touches the target checks it first. Only a teardown can make a handle stale, so a resolution
// made since the last one still holds.
inline bool OwnerAlive(Tween& t, const World& world = World::Get()) {
  if (!t.hasOwner) return true;
  const uint64_t tornDown = world.objectsTornDown();
  if (t.ownerObject != nullptr && t.ownerResolvedAt == tornDown) return true;
  t.ownerObject = world.Resolve(t.owner);
  t.ownerResolvedAt = tornDown;
  return t.ownerObject != nullptr;
}

Transform& TargetTransform(const Tween& t) {
  return t.ownerObject->transform();
}

void ReadStart(Tween& t) {
  switch (t.kind) {
    case Kind::kMove:
      t.from = TargetTransform(t).position();
      t.change = t.target - t.from;
      break;
    case Kind::kMoveY:
      t.from.x = TargetTransform(t).position().y;
      t.change.x = t.target.x - t.from.x;
      break;
    case Kind::kRotate:
      t.from.x = TargetTransform(t).localRotation();
      t.change.x = t.mode == RotateMode::kShortest ? Mathf::DeltaAngle(t.from.x, t.target.x)
                                                   : t.target.x - t.from.x;
      break;
    case Kind::kScale:
      t.from = TargetTransform(t).localScale();
      t.change = t.target - t.from;
      break;
    case Kind::kPunch:
      t.from = TargetTransform(t).localScale();
      break;
    case Kind::kFloat:
      t.from.x = t.getF();
      t.change.x = t.target.x - t.from.x;
      break;
    case Kind::kVec2: {
      Vector2 v = t.get2();
      t.from = {v.x, v.y, 0};
      t.change = t.target - t.from;
      break;
    }
    case Kind::kVec3:
      t.from = t.get3();
      t.change = t.target - t.from;
      break;
    case Kind::kTimeline:
      break;
  }
  t.started = true;
  SyncPlain(t);
}

// The curves, inline for the per-frame advance.
inline float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::kInOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::kInCubic:
      return t * t * t;
    case Ease::kOutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::kOutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

float PunchOffset(const Tween& t, float e) {
  int halfSwings = std::max(2, static_cast<int>(static_cast<float>(t.vibrato) * t.duration));
  float s = std::sin(e * static_cast<float>(halfSwings) * Mathf::PI);
  if (s < 0) s *= t.elasticity;
  return s * (1.0f - e);
}

void ApplyOther(Tween& t, float e);

// Sets the target to eased progress e of the current loop. Inline for scale tweens, most of
// those that run in play; every other kind is set out of line.
inline void Apply(Tween& t, float e) {
  if (t.kind != Kind::kScale) {
    ApplyOther(t, e);
    return;
  }
  TargetTransform(t).SetLocalScale(t.from + t.change * e);
}

// Sets the target to value v (every kind but kPunch and kTimeline).
void Put(Tween& t, Vector3 v) {
  switch (t.kind) {
    case Kind::kMove:
      TargetTransform(t).SetPosition(v);
      break;
    case Kind::kMoveY: {
      Transform& tr = TargetTransform(t);
      Vector3 p = tr.position();
      p.y = v.x;
      tr.SetPosition(p);
      break;
    }
    case Kind::kRotate:
      TargetTransform(t).SetLocalRotation(v.x);
      break;
    case Kind::kScale:
      TargetTransform(t).SetLocalScale(v);
      break;
    case Kind::kFloat:
      t.setF(v.x);
      break;
    case Kind::kVec2:
      t.set2({v.x, v.y});
      break;
    case Kind::kVec3:
      t.set3(v);
      break;
    case Kind::kPunch:  // an offset from the start, set by ApplyOther
    case Kind::kTimeline:
      break;
  }
}

// Apply for every kind but kScale.
void ApplyOther(Tween& t, float e) {
  if (t.kind == Kind::kPunch) {
    TargetTransform(t).SetLocalScale(t.from + t.target * PunchOffset(t, e));
    return;
  }
  Put(t, t.from + t.change * e);
}

// Linear progress t of the loop loopIndex, eased, backwards on the odd loops of a yoyo.
inline void ApplyLoop(Tween& t, float linear, int loopIndex) {
  if (t.loopType == LoopType::kYoyo && loopIndex % 2 == 1) linear = 1.0f - linear;
  Apply(t, Eased(t.ease, linear));
}

// Puts the target at its final value: the end, or the start after an even yoyo count.
void ApplyEnd(Tween& t) {
  if (t.kind == Kind::kTimeline) return;
  int lastLoop = t.loops > 0 ? t.loops - 1 : 0;
  bool backAtStart = t.loopType == LoopType::kYoyo && lastLoop % 2 == 1;
  if (t.kind == Kind::kPunch) {
    TargetTransform(t).SetLocalScale(t.from);
  } else if (backAtStart) {
    Apply(t, 0.0f);
  } else if (t.loopType == LoopType::kIncremental) {
    Apply(t, 1.0f);  // each loop moved the start on: the end is past the target
  } else {
    // The target itself: start + (target - start) can miss it by a rounding step, and then
    // where a piece settles would depend on where its entrance began.
    Put(t, t.target);
  }
}

void Complete(Tween& t);
bool Advance(Tween& t, float dt);

float TotalLength(const Tween& t) {
  if (t.kind == Kind::kTimeline) return t.delay + t.timelineEnd;
  return t.delay + t.duration * static_cast<float>(std::max(1, t.loops));
}

// Advances a timeline's parts to its new time; true once every part is done.
bool AdvanceTimeline(Tween& tl, float dt) {
  tl.elapsed += dt;
  bool pending = false;
  // Indexing: a callback may insert into this timeline.
  for (size_t i = 0; i < tl.parts.size(); ++i) {
    Part& part = tl.parts[i];
    if (part.callback || part.fired) {
      if (part.fired) continue;
      if (tl.elapsed < part.start - kSlack) {
        pending = true;
        continue;
      }
      part.fired = true;
      std::function<void()> fn = std::move(part.callback);
      uint32_t gen = tl.generation;
      fn();
      if (!tl.alive || tl.generation != gen) return false;
      continue;
    }
    Tween* child = Lookup(P(), part.index, part.generation);
    if (child == nullptr) continue;
    float local = tl.elapsed - part.start;
    if (local < -kSlack) {
      pending = true;
      continue;
    }
    float step = std::max(0.0f, local - part.consumed);
    part.consumed = std::max(part.consumed, local);
    uint32_t gen = tl.generation;
    if (!Advance(*child, step)) pending = true;
    if (!tl.alive || tl.generation != gen) return false;
  }
  return !pending && tl.elapsed >= tl.timelineEnd - kSlack;
}

// Moves a tween on by dt; true when it is over (completed or dead).
bool Advance(Tween& t, float dt) {
  if (!t.alive) return true;
  if (!OwnerAlive(t)) {
    KillTree(t);
    return true;
  }
  if (t.paused) return false;
  if (t.delayElapsed < t.delay) {
    t.delayElapsed += dt;
    SyncPlain(t);
    if (t.delayElapsed < t.delay - kSlack) return false;
    dt = std::max(0.0f, t.delayElapsed - t.delay);
    t.delayElapsed = t.delay;
    SyncPlain(t);
  }
  uint32_t gen = t.generation;
  if (!t.started) {
    ReadStart(t);
    if (!t.alive || t.generation != gen) return true;
  }
  if (t.kind == Kind::kTimeline) {
    if (AdvanceTimeline(t, dt)) Complete(t);
    return !t.alive || t.generation != gen;
  }
  t.elapsed += dt;
  while (t.elapsed >= t.duration - kSlack) {
    ++t.loopsDone;
    if (t.loops >= 0 && t.loopsDone >= t.loops) {
      Complete(t);
      return true;
    }
    if (t.duration <= 0) {  // an endless zero-length tween: one loop per tick
      t.elapsed = 0;
      break;
    }
    t.elapsed = std::max(0.0f, t.elapsed - t.duration);
    if (t.loopType == LoopType::kIncremental) t.from += t.change;
  }
  float linear = t.duration > 0 ? Mathf::Clamp01(t.elapsed / t.duration) : 1.0f;
  ApplyLoop(t, linear, t.loopsDone);
  return !t.alive || t.generation != gen;
}

// The common step of Advance, for the frame walk: a plain tween whose owner lives and that stays
// inside its loop. False, having changed nothing but the owner's resolution, for every other
// case (Advance then takes the step).
inline bool AdvanceWithinLoop(Tween& t, float dt, const World& world) {
  if (!t.plain || !OwnerAlive(t, world)) return false;
  const float elapsed = t.elapsed + dt;
  if (elapsed >= t.duration - kSlack) return false;
  t.elapsed = elapsed;
  ApplyLoop(t, t.duration > 0 ? Mathf::Clamp01(elapsed / t.duration) : 1.0f, t.loopsDone);
  return true;
}

// Jumps to the end, releases the tween, then runs its callback.
void Complete(Tween& t) {
  if (!t.alive) return;
  BusyScope busy;
  uint32_t gen = t.generation;
  if (t.kind == Kind::kTimeline) {
    // Finish the parts that are left: tweens to their ends, callbacks in order.
    for (size_t i = 0; i < t.parts.size(); ++i) {
      Part& part = t.parts[i];
      if (part.callback) {
        if (part.fired) continue;
        part.fired = true;
        std::function<void()> fn = std::move(part.callback);
        fn();
      } else if (Tween* child = Lookup(P(), part.index, part.generation)) {
        if (OwnerAlive(*child)) {
          Complete(*child);
        } else {
          KillTree(*child);
        }
      }
      if (!t.alive || t.generation != gen) return;
    }
  } else if (!OwnerAlive(t)) {
    KillTree(t);  // a dead target's tween never completes
    return;
  } else {
    if (!t.started) ReadStart(t);
    if (!t.alive || t.generation != gen) return;
    ApplyEnd(t);
    if (!t.alive || t.generation != gen) return;
  }
  std::function<void()> fn = std::move(t.onComplete);
  Release(t);
  if (fn) fn();
}

// Kills a tween and, for a timeline, its parts; no callback runs.
void KillTree(Tween& t) {
  if (!t.alive) return;
  Release(t);
  if (t.kind != Kind::kTimeline) return;
  for (Part& part : t.parts)
    if (Tween* child = Lookup(P(), part.index, part.generation)) KillTree(*child);
}

Tween* FromHandle(uint32_t index, uint32_t generation) {
  return Lookup(P(), index, generation);
}

TweenHandle MakeTransformTween(Kind kind, Transform& target, Vector3 to, float duration) {
  Tween& t = Acquire(kind, target.gameObject().handle(), duration);
  t.target = to;
  return HandleOf(t);
}

void AddPart(Tween& tl, float start, Tween* child, std::function<void()> callback) {
  Part part;
  part.start = std::max(0.0f, start);
  float length = 0;
  if (child != nullptr) {
    part.index = child->index;
    part.generation = child->generation;
    child->inTimeline = true;
    SyncPlain(*child);
    P().stale = true;
    length = TotalLength(*child);
  } else {
    part.callback = std::move(callback);
  }
  tl.parts.push_back(std::move(part));
  tl.timelineEnd = std::max(tl.timelineEnd, start + length);
}
}  // namespace

struct tween_detail::Access {
  static TweenHandle Make(uint32_t index, uint32_t generation) { return {index, generation}; }
};

namespace {
TweenHandle HandleOf(const Tween& t) {
  return tween_detail::Access::Make(t.index, t.generation);
}
}  // namespace

// ---- easing ----

float EaseValue(Ease ease, float t) {
  return Eased(ease, t);
}

// ---- TweenHandle ----

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Tween* t = FromHandle(index_, generation_)) {
    t->delay = std::max(0.0f, seconds);
    SyncPlain(*t);
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (Tween* t = FromHandle(index_, generation_)) t->onComplete = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (Tween* t = FromHandle(index_, generation_)) t->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (Tween* t = FromHandle(index_, generation_)) {
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  Tween* t = FromHandle(index_, generation_);
  if (t == nullptr) return;
  BusyScope busy;
  if (complete && OwnerAlive(*t)) {
    Complete(*t);
  } else {
    KillTree(*t);
  }
}

void TweenHandle::Pause() const {
  if (Tween* t = FromHandle(index_, generation_)) {
    t->paused = true;
    SyncPlain(*t);
  }
}

void TweenHandle::Play() const {
  if (Tween* t = FromHandle(index_, generation_)) {
    t->paused = false;
    SyncPlain(*t);
  }
}

bool TweenHandle::IsActive() const {
  return FromHandle(index_, generation_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  Tween* t = FromHandle(index_, generation_);
  return t != nullptr && !t->paused;
}

TweenHandle TweenHandle::Append(TweenHandle tween) const {
  Tween* tl = FromHandle(index_, generation_);
  if (tl == nullptr || tl->kind != Kind::kTimeline) return *this;
  return Insert(tl->timelineEnd, tween);
}

TweenHandle TweenHandle::Insert(float seconds, TweenHandle tween) const {
  Tween* tl = FromHandle(index_, generation_);
  Tween* child = FromHandle(tween.index_, tween.generation_);
  if (tl == nullptr || tl->kind != Kind::kTimeline || child == nullptr || child == tl ||
      child->inTimeline)
    return *this;
  AddPart(*tl, seconds, child, nullptr);
  return *this;
}

TweenHandle TweenHandle::InsertCallback(float seconds, std::function<void()> fn) const {
  Tween* tl = FromHandle(index_, generation_);
  if (tl == nullptr || tl->kind != Kind::kTimeline || !fn) return *this;
  AddPart(*tl, seconds, nullptr, std::move(fn));
  return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> fn) const {
  Tween* tl = FromHandle(index_, generation_);
  if (tl == nullptr || tl->kind != Kind::kTimeline) return *this;
  return InsertCallback(tl->timelineEnd, std::move(fn));
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
  Tween* tl = FromHandle(index_, generation_);
  if (tl != nullptr && tl->kind == Kind::kTimeline) tl->timelineEnd += std::max(0.0f, seconds);
  return *this;
}

// ---- Tweens ----

TweenHandle Tweens::Move(Transform& target, Vector3 to, float duration) {
  return MakeTransformTween(Kind::kMove, target, to, duration);
}

TweenHandle Tweens::MoveY(Transform& target, float y, float duration) {
  return MakeTransformTween(Kind::kMoveY, target, {y, 0, 0}, duration);
}

TweenHandle Tweens::LocalRotate(Transform& target, float degrees, float duration, RotateMode mode) {
  TweenHandle h = MakeTransformTween(Kind::kRotate, target, {degrees, 0, 0}, duration);
  FromHandle(h.index_, h.generation_)->mode = mode;
  return h;
}

TweenHandle Tweens::Scale(Transform& target, Vector3 to, float duration) {
  return MakeTransformTween(Kind::kScale, target, to, duration);
}

TweenHandle Tweens::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
  TweenHandle h = MakeTransformTween(Kind::kPunch, target, punch, duration);
  Tween* t = FromHandle(h.index_, h.generation_);
  t->vibrato = std::max(0, vibrato);
  t->elasticity = Mathf::Clamp01(elasticity);
  return h;
}

TweenHandle Tweens::Float(ObjectHandle owner, std::function<float()> get,
                          std::function<void(float)> set, float to, float duration) {
  if (!get || !set) return {};
  Tween& t = Acquire(Kind::kFloat, owner, duration);
  t.getF = std::move(get);
  t.setF = std::move(set);
  t.target = {to, 0, 0};
  return HandleOf(t);
}

TweenHandle Tweens::Vector2To(ObjectHandle owner, std::function<Vector2()> get,
                              std::function<void(Vector2)> set, Vector2 to, float duration) {
  if (!get || !set) return {};
  Tween& t = Acquire(Kind::kVec2, owner, duration);
  t.get2 = std::move(get);
  t.set2 = std::move(set);
  t.target = {to.x, to.y, 0};
  return HandleOf(t);
}

TweenHandle Tweens::Vector3To(ObjectHandle owner, std::function<Vector3()> get,
                              std::function<void(Vector3)> set, Vector3 to, float duration) {
  if (!get || !set) return {};
  Tween& t = Acquire(Kind::kVec3, owner, duration);
  t.get3 = std::move(get);
  t.set3 = std::move(set);
  t.target = to;
  return HandleOf(t);
}

TweenHandle Tweens::Float(Component& owner, std::function<float()> get,
                          std::function<void(float)> set, float to, float duration) {
  return Float(owner.gameObject().handle(), std::move(get), std::move(set), to, duration);
}

TweenHandle Tweens::Vector2To(Component& owner, std::function<Vector2()> get,
                              std::function<void(Vector2)> set, Vector2 to, float duration) {
  return Vector2To(owner.gameObject().handle(), std::move(get), std::move(set), to, duration);
}

TweenHandle Tweens::Sequence() {
  return HandleOf(Acquire(Kind::kTimeline, {}, 0));
}

void Tweens::Tick(float dt) {
  Pool& p = P();
  const World& world = World::Get();
  BusyScope busy(p);
  size_t count = p.active.size();  // tweens made during the walk start next tick
  for (size_t i = 0; i < count; ++i) {
    const Entry e = p.active[i];
    // No range check: entries are made for slots, and slots are never taken away.
    Tween& t = *p.slots[e.index];
    if (!t.alive || t.generation != e.generation) continue;
    // A timeline's part is played by its timeline only (and is never plain).
    if (!AdvanceWithinLoop(t, dt, world) && !t.inTimeline) Advance(t, dt);
  }
}

void Tweens::KillAll(bool complete) {
  Pool& p = P();
  BusyScope busy(p);
  size_t count = p.active.size();
  for (size_t i = 0; i < count; ++i) {
    Entry e = p.active[i];
    Tween* t = Lookup(p, e.index, e.generation);
    if (t == nullptr || t->inTimeline) continue;
    if (complete && OwnerAlive(*t)) {
      Complete(*t);
    } else {
      KillTree(*t);
    }
  }
  if (!complete) return;
  // Callbacks may have made new tweens; those die too, without completing.
  for (Entry e : p.active)
    if (Tween* t = Lookup(p, e.index, e.generation)) KillTree(*t);
}

void Tweens::KillOwnedBy(ObjectHandle owner) {
  BusyScope busy;
  for (auto& slot : P().slots)
    if (slot->alive && slot->hasOwner && slot->owner == owner) KillTree(*slot);
}

void Tweens::PauseAll() {
  for (auto& slot : P().slots) {
    if (!slot->alive) continue;
    slot->paused = true;
    SyncPlain(*slot);
  }
}

void Tweens::PlayAll() {
  for (auto& slot : P().slots) {
    if (!slot->alive) continue;
    slot->paused = false;
    SyncPlain(*slot);
  }
}

int Tweens::ActiveCount() {
  int n = 0;
  for (const auto& slot : P().slots) n += slot->alive ? 1 : 0;
  return n;
}
