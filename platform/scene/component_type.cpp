/*
 * Keeps the one counter from which SlotOf instantiations draw their slots.
 */
#include "platform/scene/component_type.h"

namespace component_type {
int NewQuerySlot() {
  static int next = 0;
  return next < kMaxQueries ? next++ : kMaxQueries;
}
}  // namespace component_type
