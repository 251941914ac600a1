// WorkerPool: every level is played once in a worker of its own, never more than `jobs` at a
// time, a worker that dies is reported with the reason instead of an answer, and one that
// takes too long is killed with the state processes it forked.
#include "solver/worker_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "solver/fork_tree.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

int g_calls = 0;  // counts in the worker only: each worker starts from the caller's memory

TEST(WorkerPool, PlaysEveryLevelOnceAndCollectsTheAnswers) {
  for (int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    std::map<int, std::string> answers;
    std::set<std::string> pids;
    size_t mostAtOnce = 0;
    WorkerPool::Run(
        {5, 1, 4, 2, 3, 6, 7}, jobs,
        [](int level) {
          ++g_calls;
          return std::to_string(level * 10) + " " + std::to_string(g_calls) + " " +
                 std::to_string(getpid());
        },
        [&](const std::vector<int>& playing) { mostAtOnce = std::max(mostAtOnce, playing.size()); },
        [&](int level, const std::string& text, const std::string& death) {
          EXPECT_EQ(death, "");
          EXPECT_FALSE(answers.count(level)) << "level " << level << " answered twice";
          answers[level] = text;
          pids.insert(text.substr(text.rfind(' ') + 1));
        },
        [] {});
    ASSERT_EQ(answers.size(), 7u);
    for (const auto& [level, text] : answers)
      EXPECT_EQ(text.substr(0, text.rfind(' ')), std::to_string(level * 10) + " 1")
          << "each worker starts from the caller's state";
    EXPECT_EQ(pids.size(), 7u) << "one worker per level";
    EXPECT_EQ(mostAtOnce, static_cast<size_t>(jobs));
    EXPECT_EQ(g_calls, 0);
  }
}

TEST(WorkerPool, AWorkerThatDiesIsReportedWithItsReason) {
  std::map<int, std::string> deaths, answers;
  WorkerPool::Run(
      {1, 2, 3}, 2,
      [](int level) {
        if (level == 2) kill(getpid(), SIGKILL);
        if (level == 3) _exit(4);
        return std::string("fine");
      },
      [](const std::vector<int>&) {},
      [&](int level, const std::string& text, const std::string& death) {
        answers[level] = text;
        deaths[level] = death;
      },
      [] {});
  EXPECT_EQ(answers[1], "fine");
  EXPECT_EQ(deaths[1], "");
  EXPECT_EQ(answers[2], "");
  EXPECT_EQ(deaths[2], "killed by signal 9");
  EXPECT_EQ(answers[3], "");
  EXPECT_EQ(deaths[3], "ended with exit code 4");
}

// True while the process exists and is not a zombie left for someone to reap.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  if (!(stat >> pidText >> name >> state)) return false;
  return state != "Z" && state != "X";
}

TEST(WorkerPool, AWorkerPastItsTimeIsKilledWithTheStatesItForked) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::map<int, std::string> deaths, answers;
  WorkerPool::Run(
      {1, 2}, 2,
      [&](int level) {
        if (level == 1) return std::string("quick");
        // A search stuck inside a shot: the state it forked never answers.
        ForkTree tree([&](const std::string&) {
          const pid_t self = getpid();
          if (write(fds[1], &self, sizeof self) != sizeof self) _exit(1);
          for (;;) pause();
          return std::string();
        });
        tree.Expand({}, "shot");
        return std::string("never");
      },
      [](const std::vector<int>&) {},
      [&](int level, const std::string& text, const std::string& death) {
        answers[level] = text;
        deaths[level] = death;
      },
      [] {}, 0.5);
  EXPECT_EQ(answers[1], "quick");
  EXPECT_EQ(deaths[1], "");
  EXPECT_EQ(answers[2], "");
  EXPECT_EQ(deaths[2], "timed out after 0.5 s");
  pid_t stuck = 0;
  ASSERT_EQ(read(fds[0], &stuck, sizeof stuck), static_cast<ssize_t>(sizeof stuck));
  close(fds[0]);
  close(fds[1]);
  for (int i = 0; i < 100 && Running(stuck); ++i) usleep(10000);
  EXPECT_FALSE(Running(stuck)) << "the stuck state died with its worker";
}

}  // namespace
