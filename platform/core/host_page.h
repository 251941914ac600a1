// The page a browser build runs in, told what it must know of the game. On the desktop there is
// no page and these do nothing.
#pragma once

namespace HostPage {
// The game keeps the screen's bottom-right corner free of its controls now (true) or may put
// one there (false): the page shows its own control in that corner only while it is free.
void SetCornerFree(bool free);
}  // namespace HostPage
