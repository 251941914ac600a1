// Heap allocation counter for benchmarks: counts every malloc-family call of the process
// (operator new goes through malloc, and so do Box2D's allocations), by interposing glibc's
// allocator. Include in exactly one source file of a benchmark program.
//
// NOTE: sanitizer builds bring their own allocator; there the counter reports -1.
#pragma once

#include <atomic>
#include <cstddef>

namespace alloc_counter {
inline std::atomic<long long> g_allocations{0};
// True when allocations are being counted in this build.
constexpr bool kActive =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    false;
#else
    true;
#endif
// Heap allocations made so far (-1 when not counted).
inline long long Count() {
  return kActive ? g_allocations.load(std::memory_order_relaxed) : -1;
}
}  // namespace alloc_counter

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(alignment, n);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void* aligned_alloc(size_t alignment, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, n);
}
}
#endif
