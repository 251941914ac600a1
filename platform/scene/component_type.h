// Component type records: what class a stored component is, so that lookups by class cost a
// compare instead of a dynamic_cast. Every class that is added gets a record (its exact class);
// every class that is asked for gets a query slot. Whether a record's class is, or derives from,
// a queried class is worked out once per pair, with one dynamic_cast, and remembered.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/scene/component.h"

namespace component_type {
// Queried classes beyond this many fall back to a dynamic_cast on every lookup.
constexpr int kMaxQueries = 192;

struct Record {
  // By query slot: 0 not known yet, 1 is that class, 2 is not.
  uint8_t isA[kMaxQueries] = {};
};

// The record of class T (one per class, made on first use, never freed).
template <class T>
Record* RecordOf() {
  static Record record;
  return &record;
}

// A new query slot (0, 1, ...); kMaxQueries once they are used up.
int NewQuerySlot();

template <class T>
int SlotOf() {
  static const int slot = NewQuerySlot();
  return slot;
}
}  // namespace component_type

// The component as a T, or nullptr when it is not one. Cheapest when c is exactly a T.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);  // an interface that is not a component: a cross-cast
  } else {
    component_type::Record* type = c->typeRecord();
    if (type == component_type::RecordOf<std::remove_const_t<T>>()) return static_cast<T*>(c);
    const int slot = component_type::SlotOf<std::remove_const_t<T>>();
    if (type == nullptr || slot >= component_type::kMaxQueries) return dynamic_cast<T*>(c);
    uint8_t& known = type->isA[slot];
    if (known == 0) known = dynamic_cast<T*>(c) != nullptr ? 1 : 2;
    return known == 1 ? static_cast<T*>(c) : nullptr;
  }
}
