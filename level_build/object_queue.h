// ObjectQueue: a first-in-first-out queue of scene objects on a ring buffer sized once. The
// effect pools take from the head and give back at the tail on every spawn, so the storage is
// made when the pool is filled and never reallocated in play.
#pragma once

#include <cstddef>
#include <vector>

class GameObject;

class ObjectQueue {
 public:
  ObjectQueue() = default;
  // Room for `capacity` objects; made once, never grows.
  explicit ObjectQueue(size_t capacity) : slots_(capacity) {}

  size_t Count() const { return count_; }
  size_t Capacity() const { return slots_.size(); }
  bool Empty() const { return count_ == 0; }

  // Appends at the tail; false (nothing stored) when the queue is full.
  bool Enqueue(GameObject* object) {
    if (count_ == slots_.size()) return false;
    slots_[(head_ + count_) % slots_.size()] = object;
    ++count_;
    return true;
  }
  // Removes and returns the head; nullptr when empty.
  GameObject* Dequeue() {
    if (count_ == 0) return nullptr;
    GameObject* object = slots_[head_];
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return object;
  }
  // The object i places behind the head (0: the head), without removing it; nullptr past the
  // end.
  GameObject* Peek(size_t i = 0) const {
    return i < count_ ? slots_[(head_ + i) % slots_.size()] : nullptr;
  }

 private:
  std::vector<GameObject*> slots_;
  size_t head_ = 0;
  size_t count_ = 0;
};
