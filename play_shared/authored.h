// Checked reads of authored arrays: an index out of range stops the operation that asked,
// with an authoring error naming what was read, instead of reading past the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/log.h"

namespace authored {

// The slot of element `index` (a pointer into the array); nullptr with an authoring error when
// the index is out of range. `what` names the array in the message.
template <class Array>
auto At(const Array& array, int64_t index, const char* what) -> decltype(&array[0]) {
  const auto size = static_cast<int64_t>(array.size());
  if (index < 0 || index >= size) {
    LogAuthoringError("%s[%lld] read, but it has %lld entries", what, static_cast<long long>(index),
                      static_cast<long long>(size));
    return nullptr;
  }
  return &array[static_cast<size_t>(index)];
}

// For arrays of references: the reference held at `index`, which must be set. nullptr with an
// authoring error when the index is out of range or the slot is empty.
template <class Array>
auto Required(const Array& array, int64_t index, const char* what)
    -> std::remove_cvref_t<decltype(array[0])> {
  auto* slot = At(array, index, what);
  if (!slot) return nullptr;
  if (!*slot) LogAuthoringError("%s[%lld] is empty", what, static_cast<long long>(index));
  return *slot;
}

}  // namespace authored
