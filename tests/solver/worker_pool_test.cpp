// WorkerPool: every level is played once in a worker of its own, never more than `jobs` at a
// time, and a worker that dies is reported with the reason instead of an answer.
#include "solver/worker_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

}  // namespace
