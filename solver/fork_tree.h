// ForkTree: snapshots of the whole process, made with fork(). Every kept state is a process
// parked at a decision point: copy-on-write gives it an exact copy of the physics world, the
// scene, the scheduler, the random source and every other engine state, at the cost of the
// pages it later changes. A state is expanded by forking it again: the child runs one step
// (a shot, for the solver), answers with a reply, and then waits as a new state of its own.
//
// The process that makes the tree is its root state and the only one that asks; requests go
// down a path of child numbers and replies come back the same way, one at a time. A state
// whose parent goes away (or whose pipe closes) exits, so a released state takes its whole
// subtree with it and nothing outlives the root.
//
// Only for single-threaded processes (a headless game is one): fork copies the calling thread
// alone. Children leave through _exit, so buffered output and exit hooks run only in the root.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ForkTree {
 public:
  // Runs in a fresh child: plays one step from the parent's state on `request` and returns
  // the reply. What it leaves behind is the child's state.
  using Step = std::function<std::string(const std::string& request)>;

  // A state of the tree: the child numbers from the root to it (empty: the root itself).
  using Path = std::vector<uint32_t>;

  explicit ForkTree(Step step);
  // Releases every state (their processes exit).
  ~ForkTree();
  ForkTree(const ForkTree&) = delete;
  ForkTree& operator=(const ForkTree&) = delete;

  struct Expanded {
    Path state;         // the new state (kept until released)
    std::string reply;  // what the step returned
  };
  // Forks `from`, runs the step on `request` in the child and keeps its state. nullopt when
  // the child died before it replied (a crash in the step) or `from` is not a live state.
  std::optional<Expanded> Expand(const Path& from, const std::string& request);
  // Ends a state and everything forked from it. Releasing the root or an unknown state does
  // nothing.
  void Release(const Path& state);
  // Number of live child processes of the root (tests).
  size_t LiveChildren() const { return children_.size(); }

 private:
  struct Child {
    uint32_t id;
    pid_t pid;
    int fd;  // socket to the child
  };
  // Root and parked states answer requests with the same code.
  std::string Handle(const std::string& message);
  void Serve(int up);  // a parked state's loop; never returns
  Child* Find(uint32_t id);
  void Drop(uint32_t id);

  Step step_;
  std::vector<Child> children_;
  uint32_t nextId_ = 0;
};
