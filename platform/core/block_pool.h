// BlockPool: fixed-size blocks in power-of-two size classes for objects made and dropped in play
// (coroutine frames). Each class starts with a chunk of blocks made at set-up; a class that runs
// dry gets a new chunk as large as all it has (made once, kept), and freed blocks go back on
// their class's free list, never to the heap, so steady play allocates nothing.
//
// NOTE: not thread-safe; blocks are made and freed on the game loop's thread only.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

class BlockPool {
 public:
  // Smallest and largest block sizes in bytes; larger requests go to the heap.
  static constexpr size_t kMinBlock = 64;
  static constexpr size_t kClassCount = 6;
  static constexpr size_t kMaxBlock = kMinBlock << (kClassCount - 1);

  // Makes each class's first chunk: chunkBytes of blocks (at least one block).
  explicit BlockPool(size_t chunkBytes);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // A block of at least bytes, aligned like operator new's.
  void* Allocate(size_t bytes);
  // Returns a block; bytes is the size it was allocated with.
  void Free(void* block, size_t bytes);

  // Blocks made so far for the class serving bytes (0 for sizes above kMaxBlock).
  size_t capacity(size_t bytes) const;
  // Blocks of that class handed out and not yet freed.
  size_t inUse(size_t bytes) const;
  // Everything handed out and not yet freed, heap-served sizes included.
  size_t totalInUse() const;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* free = nullptr;
    size_t capacity = 0;
    size_t inUse = 0;
  };
  // Class index for bytes, or kClassCount when the heap serves it.
  static size_t ClassOf(size_t bytes);
  void Grow(size_t index, size_t blocks);

  std::array<SizeClass, kClassCount> classes_;
  std::vector<void*> chunks_;
  size_t heapInUse_ = 0;
};
