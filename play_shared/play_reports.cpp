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
  if (Physics2D::InContactCalls()) {
    Gathered().push_back(report);
    return;
  }
  g_listener.read(report);
  if (g_listener.afterBatch) g_listener.afterBatch();
}

const AudiosSo* Configuration() {
  return g_listener.configuration ? g_listener.configuration() : nullptr;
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
