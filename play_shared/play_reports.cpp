// Play reports: gathered during a step's contact calls, handed over after them.
#include "play_shared/play_reports.h"

#include <vector>

#include "platform/physics/physics2d.h"

namespace play_reports {
namespace {
Listener g_listener;
// Reports of the contact calls running now; room for a busy step before it first grows.
std::vector<Report>& Gathered() {
  static std::vector<Report> reports = [] {
    std::vector<Report> r;
    r.reserve(256);
    return r;
  }();
  return reports;
}

// The pieces' reports wait for the end of the step's contact calls; the ball's do not.
bool Gathers(Kind kind) {
  return kind == Kind::kSound || kind == Kind::kBlockBroke || kind == Kind::kEnemyDied;
}

void HandOver() {
  std::vector<Report>& gathered = Gathered();
  if (gathered.empty() || !g_listener.read) return;
  // A report read may lead to another one (reported at once, outside the calls).
  for (size_t i = 0; i < gathered.size(); ++i) g_listener.read(gathered[i]);
  gathered.clear();
  if (g_listener.afterBatch) g_listener.afterBatch();
}
}  // namespace

void Send(const Report& report) {
  if (!g_listener.read) return;
  const bool inCalls = Physics2D::InContactCalls();
  if (inCalls && Gathers(report.kind)) {
    Gathered().push_back(report);
    return;
  }
  g_listener.read(report);
  // Inside the calls the batch is still open: its end comes with the hand-over.
  if (!inCalls && g_listener.afterBatch) g_listener.afterBatch();
}

const AudiosSo* Configuration() {
  return g_listener.configuration ? g_listener.configuration() : nullptr;
}

bool Listening() {
  return static_cast<bool>(g_listener.read);
}

SlingshotView Slingshot() {
  return g_listener.slingshot ? g_listener.slingshot() : SlingshotView{};
}

void Listen(Listener listener) {
  Gathered().clear();
  g_listener = std::move(listener);
  Physics2D::afterContactCalls = &HandOver;
}

void StopListening(const void* owner) {
  if (g_listener.owner != owner) return;
  g_listener = Listener{};
  Gathered().clear();
}

}  // namespace play_reports
