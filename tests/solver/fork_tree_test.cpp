// ForkTree: every state is an independent snapshot of the process, deeper states are reached
// through their ancestors, a released state takes its subtree with it, and a step that
// crashes costs only its own child.
#include "solver/fork_tree.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// The process state the snapshots must carry: plain memory, changed by every step.
int g_total = 0;

// Request: a number to add, or "crash". Reply: "<total> <pid>".
std::string AddStep(const std::string& request) {
  if (request == "crash") kill(getpid(), SIGKILL);
  g_total += std::stoi(request);
  return std::to_string(g_total) + " " + std::to_string(getpid());
}

int Total(const ForkTree::Expanded& e) {
  return std::stoi(e.reply.substr(0, e.reply.find(' ')));
}
pid_t Pid(const ForkTree::Expanded& e) {
  return static_cast<pid_t>(std::stoi(e.reply.substr(e.reply.find(' ') + 1)));
}
bool Gone(pid_t pid) {
  return kill(pid, 0) == -1 && errno == ESRCH;
}

TEST(ForkTree, StatesAreIndependentSnapshots) {
  g_total = 100;
  ForkTree tree(AddStep);
  auto a = tree.Expand({}, "5");
  ASSERT_TRUE(a);
  EXPECT_EQ(Total(*a), 105);
  auto ab = tree.Expand(a->state, "3");  // from a's state, not the root's
  ASSERT_TRUE(ab);
  EXPECT_EQ(Total(*ab), 108);
  EXPECT_EQ(ab->state.size(), 2u);
  auto b = tree.Expand({}, "2");  // the root never moved
  ASSERT_TRUE(b);
  EXPECT_EQ(Total(*b), 102);
  auto aa = tree.Expand(a->state, "1");  // a is still where its step left it
  ASSERT_TRUE(aa);
  EXPECT_EQ(Total(*aa), 106);
  auto abc = tree.Expand(ab->state, "10");  // three levels down
  ASSERT_TRUE(abc);
  EXPECT_EQ(Total(*abc), 118);
  EXPECT_EQ(abc->state.size(), 3u);
  EXPECT_EQ(g_total, 100) << "the root's own state is untouched";
  EXPECT_EQ(tree.LiveChildren(), 2u);
}

TEST(ForkTree, ReleaseEndsTheWholeSubtree) {
  g_total = 0;
  ForkTree tree(AddStep);
  auto a = tree.Expand({}, "1");
  auto ab = tree.Expand(a->state, "1");
  auto abc = tree.Expand(ab->state, "1");
  auto b = tree.Expand({}, "7");
  ASSERT_TRUE(a && ab && abc && b);
  tree.Release(a->state);
  EXPECT_TRUE(Gone(Pid(*a)));
  EXPECT_TRUE(Gone(Pid(*ab)));
  EXPECT_TRUE(Gone(Pid(*abc)));
  EXPECT_FALSE(tree.Expand(ab->state, "1")) << "a released state cannot be expanded";
  auto bb = tree.Expand(b->state, "1");  // the sibling lives on
  ASSERT_TRUE(bb);
  EXPECT_EQ(Total(*bb), 8);
  tree.Release({});  // the root is not released
  tree.Release({42});
  EXPECT_EQ(tree.LiveChildren(), 1u);
}

TEST(ForkTree, AStepThatCrashesCostsOnlyItsChild) {
  g_total = 0;
  ForkTree tree(AddStep);
  auto a = tree.Expand({}, "4");
  ASSERT_TRUE(a);
  EXPECT_FALSE(tree.Expand(a->state, "crash"));
  EXPECT_FALSE(tree.Expand({}, "crash"));
  auto ab = tree.Expand(a->state, "1");
  ASSERT_TRUE(ab);
  EXPECT_EQ(Total(*ab), 5);
  EXPECT_EQ(tree.LiveChildren(), 1u);
}

TEST(ForkTree, DestroyingTheTreeEndsEveryState) {
  g_total = 0;
  pid_t deep = 0, shallow = 0;
  {
    ForkTree tree(AddStep);
    auto a = tree.Expand({}, "1");
    auto ab = tree.Expand(a->state, "1");
    ASSERT_TRUE(a && ab);
    shallow = Pid(*a);
    deep = Pid(*ab);
  }
  EXPECT_TRUE(Gone(shallow));
  EXPECT_TRUE(Gone(deep));
}

}  // namespace
