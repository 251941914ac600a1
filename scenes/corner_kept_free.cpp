#include "scenes/corner_kept_free.h"

#include "platform/core/host_page.h"

void CornerKeptFree::OnEnable() {
  HostPage::SetCornerFree(true);
}

void CornerKeptFree::OnDisable() {
  HostPage::SetCornerFree(false);
}
