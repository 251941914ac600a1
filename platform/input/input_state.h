// Internal to the input files: the pointer-call state shared by input.cpp and
// pointer_events.cpp.
#pragma once

namespace input_detail {
// Sends OnMouseDown / OnMouseDrag / OnMouseUp for this frame's primary-button state.
void DispatchPointerCalls();
// Forgets the object under the current press.
void ResetPointerCalls();
}  // namespace input_detail
