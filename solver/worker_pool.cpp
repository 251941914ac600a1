// WorkerPool: a forked worker with a pipe per level, poll.
#include "solver/worker_pool.h"

#include "platform/core/child_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {
using Clock = std::chrono::steady_clock;

// A child still running, with the read end of its pipe; text grows with each read until the pipe
// closes.
struct Worker {
  int level;
  pid_t pid;
  int fd;
  std::string text;
  Clock::time_point started;
};

// A single write may take only part of the text, so this goes on from where it stopped, and tries
// again after a signal.
bool WriteAll(int fd, const std::string& s) {
  size_t at = 0;
  while (at < s.size()) {
    const ssize_t n = write(fd, s.data() + at, s.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void WorkerPool::Run(const std::vector<int>& levels, int jobs, const Job& job,
                     const OnStart& started, const OnDone& done, const OnIdle& idle,
                     double timeoutSeconds) {
  if (jobs < 1) jobs = 1;
  std::vector<Worker> running;
  size_t next = 0;
  auto playing = [&] {
    std::vector<int> out;
    for (const Worker& w : running) out.push_back(w.level);
    return out;
  };
  while (next < levels.size() || !running.empty()) {
    bool launched = false;
    while (next < levels.size() && static_cast<int>(running.size()) < jobs) {
      const int level = levels[next++];
      const pid_t parent = getpid();
      const ForkedChild child = ForkWithChannel(Channel::kPipe, [&](int fd) {
        DieWithParent(parent);
        for (const Worker& w : running) close(w.fd);
        const bool sent = WriteAll(fd, job(level));
        close(fd);
        return sent ? 0 : 1;
      });
      if (!child) {
        done(level, "", child.Why());
        continue;
      }
      running.push_back({level, child.pid, child.fd, {}, Clock::now()});
      launched = true;
    }
    if (launched) started(playing());
    if (running.empty()) continue;
    // A worker past its time is killed and done with at once, without waiting for its pipe
    // to close: what it forked dies with it, but must not be able to hold the pool up.
    if (timeoutSeconds > 0) {
      bool ended = false;
      for (size_t i = running.size(); i-- > 0;) {
        const Worker& w = running[i];
        if (std::chrono::duration<double>(Clock::now() - w.started).count() <= timeoutSeconds)
          continue;
        kill(w.pid, SIGKILL);
        close(w.fd);
        WaitForChild(w.pid);
        const int level = w.level;
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        char death[64];
        std::snprintf(death, sizeof death, "timed out after %g s", timeoutSeconds);
        done(level, "", death);
        ended = true;
      }
      if (ended) started(playing());
      if (running.empty()) continue;
    }

    std::vector<pollfd> polls;
    for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
    const int ready = poll(polls.data(), polls.size(), 500);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) {
      idle();
      continue;
    }
    for (size_t i = polls.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = running[i];
      char buffer[4096];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.text.append(buffer, static_cast<size_t>(n));
        continue;
      }
      // End of the worker's answer.
      close(w.fd);
      const int status = WaitForChild(w.pid);
      const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      const Worker finished = std::move(w);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      done(finished.level, clean ? finished.text : "", clean ? "" : DescribeChildEnd(status));
      started(playing());
    }
  }
}
