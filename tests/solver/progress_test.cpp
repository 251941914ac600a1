// Validation progress: plain lines per level when the output is not a terminal, and on a
// terminal a bar redrawn in place with done/total, failures, the levels playing and the time
// left.
#include "solver/progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Everything written to a FILE*, read back when done.
struct Captured {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&data, &size);
  std::string Text() {
    std::fflush(file);
    return std::string(data, size);
  }
  ~Captured() {
    std::fclose(file);
    std::free(data);
  }
};

LevelResult Result(int level, bool passed) {
  LevelResult r;
  r.level = level;
  r.passed = passed;
  r.shotsToWin = 2;
  r.bestScore = 53120;
  r.stars = 3;
  r.wallSeconds = 0.5;
  if (!passed) r.failure = "no win found";
  return r;
}

TEST(Progress, PlainLinesWhenNotATerminal) {
  Captured out;
  Progress p(out.file, 2, false);
  p.Playing({1, 2});
  p.Tick();
  p.Finished(Result(1, true));
  p.Finished(Result(2, false));
  p.End();
  EXPECT_EQ(out.Text(),
            "[1/2] level 1 passed: 2 shots, 53120 points, 3 stars (0.5 s)\n"
            "[2/2] level 2 FAILED: no win found (0.5 s)\n");
}

TEST(Progress, ALiveBarOnATerminal) {
  Captured out;
  Progress p(out.file, 4, true);
  p.Playing({7, 8});
  EXPECT_NE(out.Text().find("\r\033[K[........................] 0/4  failed 0  playing 7 8  "
                            "estimating"),
            std::string::npos)
      << out.Text();
  p.Finished(Result(7, false));
  EXPECT_NE(out.Text().find("1/4  failed 1  playing 8  "), std::string::npos)
      << "a finished level is no longer playing: " << out.Text();
  p.Playing({8, 9});
  const std::string text = out.Text();
  EXPECT_NE(text.find("\r\033[Klevel 7 failed: no win found\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[######..................] 1/4  failed 1  playing 8 9  "), std::string::npos)
      << text;
  EXPECT_NE(text.rfind(" left"), std::string::npos) << text;
  p.End();
  EXPECT_EQ(out.Text().substr(out.Text().size() - 4), "\r\033[K");
}

TEST(Progress, DurationsForPeople) {
  EXPECT_EQ(Progress::Duration(0), "0s");
  EXPECT_EQ(Progress::Duration(44.6), "45s");
  EXPECT_EQ(Progress::Duration(200), "3m20s");
  EXPECT_EQ(Progress::Duration(-3), "0s");
}

}  // namespace
