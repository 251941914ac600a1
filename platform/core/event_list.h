// EventList: the actions wired to a widget event (a button's click, a slider's change), run
// in the order they were added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class EventList {
 public:
  void AddListener(std::function<void(Args...)> action) { actions_.push_back(std::move(action)); }
  void RemoveAllListeners() { actions_.clear(); }
  int listenerCount() const { return static_cast<int>(actions_.size()); }
  // Runs every action in order. An action added while running waits for the next Invoke.
  void Invoke(Args... args) {
    const size_t n = actions_.size();
    for (size_t i = 0; i < n && i < actions_.size(); ++i) actions_[i](args...);
  }

 private:
  std::vector<std::function<void(Args...)>> actions_;
};
