// Progress of a validation run.
#include "solver/progress.h"

#include <chrono>

namespace {
// The steady clock never jumps when the system time is set, but its origin is arbitrary, so only
// differences mean anything.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
constexpr int kBarWidth = 24;
}  // namespace

Progress::Progress(std::FILE* out, int total, bool live)
    : out_(out), total_(total), live_(live), start_(Now()) {}

double Progress::Elapsed() const {
  return Now() - start_;
}

std::string Progress::Duration(double seconds) {
  // Rounds to the nearest second before splitting: 59.6 becomes 60 and prints "1m00s", 125.2
  // prints "2m05s". Negative times show as 0s.
  const long s = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 60)
    std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lds", s);
  return text;
}

void Progress::Playing(const std::vector<int>& levels) {
  playing_ = levels;
  if (live_) Draw();
}

// The counters change before anything is printed, so the bar and the log lines include this level.
void Progress::Finished(const LevelResult& r) {
  std::erase(playing_, r.level);
  ++done_;
  if (!r.passed) ++failed_;
  if (live_) {
    // A failure is worth a line of its own above the bar.
    if (!r.passed) std::fprintf(out_, "\r\033[Klevel %d failed: %s\n", r.level, r.failure.c_str());
    Draw();
    return;
  }
  if (r.passed)
    std::fprintf(out_, "[%d/%d] level %d passed: %d shot%s, %d points, %d star%s (%.1f s)\n", done_,
                 total_, r.level, r.shotsToWin, r.shotsToWin == 1 ? "" : "s", r.bestScore, r.stars,
                 r.stars == 1 ? "" : "s", r.wallSeconds);
  else
    std::fprintf(out_, "[%d/%d] level %d FAILED: %s (%.1f s)\n", done_, total_, r.level,
                 r.failure.c_str(), r.wallSeconds);
  std::fflush(out_);
}

// Redrawing between results keeps the time left moving; without a live bar it prints nothing.
void Progress::Tick() {
  if (live_) Draw();
}

void Progress::Draw() {
  // Rounds down: 7 of 20 levels fill 24 * 7 / 20 = 8 cells. A total of zero shows a full bar and
  // avoids dividing by zero.
  const int filled = total_ ? kBarWidth * done_ / total_ : kBarWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::string playing;
  for (int level : playing_) playing += " " + std::to_string(level);
  std::string left = "estimating";
  // Mean time per finished level times the levels left: 4 of 10 done in 60 s gives 15 * 6 = 90,
  // "1m30s left".
  if (done_ > 0) left = Duration(Elapsed() / done_ * (total_ - done_)) + " left";
  // Returns to the line start and clears it, then ends without a newline so the next draw
  // overwrites it; hence the explicit flush.
  std::fprintf(out_, "\r\033[K[%s] %d/%d  failed %d  playing%s  %s", bar.c_str(), done_, total_,
               failed_, playing.empty() ? " -" : playing.c_str(), left.c_str());
  std::fflush(out_);
}

void Progress::End() {
  // Wipes the bar so that later output starts on an empty line.
  if (live_) std::fprintf(out_, "\r\033[K");
  std::fflush(out_);
}
