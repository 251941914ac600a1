// Forked children with a channel: what the child writes reaches the parent, the channel ends
// when the child does (the parent holds no copy of the child's end), a socket carries both
// ways, the end of a child is told as the tools report it, and a channel that cannot be made
// runs nothing and says why.
#include "platform/core/child_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace {

// Everything on `fd` until its other end is closed everywhere, or "<timeout>" after 5 s.
std::string ReadToEnd(int fd) {
  std::string out;
  char buffer[256];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return out + "<timeout>";
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return out;
    out.append(buffer, static_cast<size_t>(n));
  }
}

TEST(ChildProcess, APipeCarriesTheChildsWordsAndEndsWithIt) {
  const ForkedChild child = ForkWithChannel(Channel::kPipe, [](int fd) {
    const char text[] = "from the child";
    return write(fd, text, sizeof text - 1) == sizeof text - 1 ? 3 : 1;
  });
  ASSERT_TRUE(child) << child.Why();
  EXPECT_EQ(child.Why(), "");
  EXPECT_EQ(ReadToEnd(child.fd), "from the child");
  close(child.fd);
  EXPECT_EQ(DescribeChildEnd(WaitForChild(child.pid)), "ended with exit code 3");
}

TEST(ChildProcess, ASocketCarriesBothWays) {
  const ForkedChild child = ForkWithChannel(Channel::kSocket, [](int fd) {
    char question[8] = {};
    if (read(fd, question, 4) != 4) return 1;
    const std::string answer = std::string(question) == "ping" ? "pong" : "what?";
    return write(fd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()) ? 0 : 2;
  });
  ASSERT_TRUE(child) << child.Why();
  ASSERT_EQ(write(child.fd, "ping", 4), 4);
  EXPECT_EQ(ReadToEnd(child.fd), "pong");
  close(child.fd);
  EXPECT_EQ(DescribeChildEnd(WaitForChild(child.pid)), "ended with exit code 0");
}

TEST(ChildProcess, AKilledChildIsToldApart) {
  const ForkedChild child = ForkWithChannel(Channel::kPipe, [](int) {
    raise(SIGKILL);
    return 0;
  });
  ASSERT_TRUE(child) << child.Why();
  EXPECT_EQ(ReadToEnd(child.fd), "");
  close(child.fd);
  EXPECT_EQ(DescribeChildEnd(WaitForChild(child.pid)), "killed by signal 9");
}

// With no file descriptor left to open, neither channel can be made: no child is started, and
// the reason names the channel. (Played in a process of its own, whose limit dies with it.)
TEST(ChildProcess, AChannelThatCannotBeMadeRunsNothing) {
  const pid_t tester = fork();
  ASSERT_GE(tester, 0);
  if (tester == 0) {
    const int lowest = dup(0);
    close(lowest);
    const rlimit none{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
    if (setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(10);
    int code = 0;
    for (Channel channel : {Channel::kPipe, Channel::kSocket}) {
      bool ran = false;
      const ForkedChild child = ForkWithChannel(channel, [&](int) {
        ran = true;
        return 0;
      });
      const std::string expected = channel == Channel::kPipe ? "no pipe: " : "no socket: ";
      if (child || ran || child.pid != -1 || child.fd != -1) code |= 1;
      if (child.Why().rfind(expected, 0) != 0 || child.error != EMFILE) code |= 2;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(tester, &status, 0), tester);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a child ran, 2: the wrong reason";
}

}  // namespace
