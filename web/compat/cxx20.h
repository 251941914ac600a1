// Included first in every file of the browser build: what its C++ library (libc++ 13) lacks
// of C++20 that the game uses. <coroutine> is beside this file.
#pragma once

#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "platform/core/float_chars.h"

namespace std {
// The floating-point forms of to_chars and from_chars (general format).
inline to_chars_result to_chars(char* first, char* last, float value) {
  return FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return FloatToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return FloatFromChars(first, last, value);
}

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif
}  // namespace std

// libc++ 13's containers have no constexpr constructors, so what the game declares constinit
// (state that static initialisers of other files may already use) cannot be constant there.
// It is initialised before every other static object instead, which keeps that promise.
#define constinit __attribute__((init_priority(101)))
