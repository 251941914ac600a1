// Heap allocation counter for benchmarks: counts every malloc-family call of the process
// (operator new goes through malloc, and so do Box2D's allocations), by interposing glibc's
// allocator. Include in exactly one source file of a benchmark program.
//
// While attribution is on (SetAttributing), each allocation is also put down to where it was
// asked for: the program itself (game and engine) or a shared library it calls (Box2D, SDL and
// the drivers below it), by the first caller outside the C and C++ runtimes.
//
// NOTE: sanitizer builds bring their own allocator; there the counter reports -1.
#pragma once

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstring>

namespace alloc_counter {
inline std::atomic<long long> g_allocations{0};
inline std::atomic<long long> g_libraryAllocations{0};
inline bool g_attributing = false;
inline bool g_inAttribution = false;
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
// Of those, the ones asked for by shared libraries while attribution was on.
inline long long LibraryCount() {
  return kActive ? g_libraryAllocations.load(std::memory_order_relaxed) : -1;
}
// Unwinding costs microseconds an allocation: switch it on only around what is measured.
inline void SetAttributing(bool on) {
  if (on) {
    void* warm[2];
    backtrace(warm, 2);  // the unwinder loads (and allocates) on its first use
  }
  g_attributing = on;
}

inline bool InRuntime(const char* object) {
  const char* base = std::strrchr(object, '/');
  base = base ? base + 1 : object;
  return std::strncmp(base, "libc.so", 7) == 0 || std::strncmp(base, "libstdc++", 9) == 0 ||
         std::strncmp(base, "libgcc_s", 8) == 0 || std::strncmp(base, "libm.so", 7) == 0;
}

// Counts the allocation being made as a library's when its first caller outside the runtimes
// is not the program.
// Not inlined: the stack is then this function, the allocator entry point, its caller, ...
__attribute__((noinline)) inline void Attribute() {
  if (!g_attributing || g_inAttribution) return;
  g_inAttribution = true;
  void* frames[16];
  const int n = backtrace(frames, 16);
  Dl_info self{}, info{};
  dladdr(reinterpret_cast<void*>(&Attribute), &self);
  for (int i = 2; i < n; ++i) {
    if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
    if (info.dli_fbase == self.dli_fbase) break;  // the program's own
    if (InRuntime(info.dli_fname)) continue;
    g_libraryAllocations.fetch_add(1, std::memory_order_relaxed);
    break;
  }
  g_inAttribution = false;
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
  alloc_counter::Attribute();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  alloc_counter::Attribute();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  alloc_counter::Attribute();
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  alloc_counter::Attribute();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  alloc_counter::Attribute();
  void* p = __libc_memalign(alignment, n);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void* aligned_alloc(size_t alignment, size_t n) {
  alloc_counter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  alloc_counter::Attribute();
  return __libc_memalign(alignment, n);
}
}
#endif
