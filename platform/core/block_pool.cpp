// BlockPool: chunks are carved into blocks threaded on an intrusive free list; a block's first
// word links it while free. Chunks live as long as the pool.
//
// Free blocks are poisoned in sanitizer builds, so a frame used after it was dropped is still
// reported as it would be on the heap (the macros do nothing in other builds).
#include "platform/core/block_pool.h"

#include <sanitizer/asan_interface.h>

#include <new>

BlockPool::BlockPool(size_t chunkBytes) {
  // Room for every class's chunks through many doublings, so growing the list rarely allocates.
  chunks_.reserve(kClassCount * 16);
  for (size_t i = 0; i < kClassCount; ++i) {
    const size_t blocks = chunkBytes / (kMinBlock << i);
    Grow(i, blocks > 0 ? blocks : 1);
  }
}

BlockPool::~BlockPool() {
  for (void* chunk : chunks_) ::operator delete(chunk);
}

size_t BlockPool::ClassOf(size_t bytes) {
  size_t index = 0;
  for (size_t size = kMinBlock; size < bytes; size <<= 1)
    if (++index == kClassCount) break;
  return index;
}

void BlockPool::Grow(size_t index, size_t blocks) {
  const size_t size = kMinBlock << index;
  // operator new aligns the chunk; block sizes are multiples of that alignment.
  auto* chunk = static_cast<std::byte*>(::operator new(size* blocks));
  chunks_.push_back(chunk);
  SizeClass& c = classes_[index];
  for (size_t i = blocks; i-- > 0;) {
    c.free = new (chunk + i * size) FreeBlock{c.free};
    ASAN_POISON_MEMORY_REGION(c.free, size);
  }
  c.capacity += blocks;
}

void* BlockPool::Allocate(size_t bytes) {
  const size_t index = ClassOf(bytes);
  if (index == kClassCount) {
    void* block = ::operator new(bytes);
    ++heapInUse_;
    return block;
  }
  SizeClass& c = classes_[index];
  if (c.free == nullptr) Grow(index, c.capacity);  // doubles the class
  FreeBlock* block = c.free;
  ASAN_UNPOISON_MEMORY_REGION(block, kMinBlock << index);
  c.free = block->next;
  ++c.inUse;
  return block;
}

void BlockPool::Free(void* block, size_t bytes) {
  if (block == nullptr) return;
  const size_t index = ClassOf(bytes);
  if (index == kClassCount) {
    ::operator delete(block);
    --heapInUse_;
    return;
  }
  SizeClass& c = classes_[index];
  ASAN_UNPOISON_MEMORY_REGION(block, kMinBlock << index);
  c.free = new (block) FreeBlock{c.free};
  ASAN_POISON_MEMORY_REGION(block, kMinBlock << index);
  --c.inUse;
}

size_t BlockPool::capacity(size_t bytes) const {
  const size_t index = ClassOf(bytes);
  return index == kClassCount ? 0 : classes_[index].capacity;
}

size_t BlockPool::inUse(size_t bytes) const {
  const size_t index = ClassOf(bytes);
  return index == kClassCount ? 0 : classes_[index].inUse;
}

size_t BlockPool::totalInUse() const {
  size_t n = heapInUse_;
  for (const SizeClass& c : classes_) n += c.inUse;
  return n;
}
