// The page's side is page.js: Module.resorteraCornerFree(1 or 0) shows or hides its corner
// control.
#include <emscripten.h>

#include "platform/core/host_page.h"

void HostPage::SetCornerFree(bool free) {
  EM_ASM({ Module.resorteraCornerFree&& Module.resorteraCornerFree($0); }, free ? 1 : 0);
}
