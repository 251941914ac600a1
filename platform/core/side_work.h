// SideWork: a piece of work the desktop runs on a thread of its own while the caller goes on.
// The browser build has no threads: there the work runs in place, before Start returns, so
// callers keep one order of calls for both.
#pragma once

#include <functional>
#include <thread>

class SideWork {
 public:
  SideWork() = default;
  SideWork(const SideWork&) = delete;
  SideWork& operator=(const SideWork&) = delete;
  // Waits for the work, as Wait does.
  ~SideWork() { Wait(); }

  // Starts `work`; a work still under way is waited for first. `work` must not touch what the
  // caller changes before Wait.
  void Start(std::function<void()> work);
  // True between Start and Wait (in the browser too, where the work is then already done).
  bool Pending() const { return started_; }
  // Waits until the work is done; at once when none is under way.
  void Wait();

 private:
  std::thread thread_;
  bool started_ = false;
};
