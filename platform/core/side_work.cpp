#include "platform/core/side_work.h"

#include "platform/core/build_target.h"

void SideWork::Start(std::function<void()> work) {
  Wait();
  started_ = true;
  if constexpr (kBrowserBuild) {
    work();
  } else {
    thread_ = std::thread(std::move(work));
  }
}

void SideWork::Wait() {
  if (thread_.joinable()) thread_.join();
  started_ = false;
}
