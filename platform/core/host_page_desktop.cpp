#include "platform/core/host_page.h"

void HostPage::SetCornerFree(bool) {}
