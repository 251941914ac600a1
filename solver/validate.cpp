// Validation: the solver over many levels in worker processes.
#include "solver/validate.h"

#include <map>
#include <string>

#include "solver/progress.h"
#include "solver/solve.h"
#include "solver/worker_pool.h"

// Hands each level to a forked worker that runs SolveLevel and sends its LevelResult back as JSON
// text. The other callbacks run in this process, where they fill the results and tell progress.
std::vector<LevelResult> ValidateLevels(const std::vector<int>& levels, int jobs,
                                        const SearchSettings& settings, Progress* progress,
                                        double timeoutSeconds) {
  // Sorts by level whatever order the workers end in: 7, 2, 5 comes back as 2, 5, 7. A level
  // listed twice keeps one result.
  std::map<int, LevelResult> results;
  WorkerPool::Run(
      levels, jobs, [&](int level) { return ToJson(SolveLevel(level, settings).result).dump(); },
      [&](const std::vector<int>& playing) {
        if (progress) progress->Playing(playing);
      },
      [&](int level, const std::string& text, const std::string& death) {
        LevelResult r;
        if (!death.empty() || !FromJson(nlohmann::json::parse(text, nullptr, false), r)) {
          // Starts afresh, as a failed read may have filled some fields.
          r = LevelResult{};
          r.level = level;
          r.failure = "the solver's worker " + (death.empty() ? "sent no result" : death);
        }
        results[level] = r;
        if (progress) progress->Finished(r);
      },
      [&] {
        if (progress) progress->Tick();
      },
      timeoutSeconds);
  if (progress) progress->End();
  std::vector<LevelResult> out;
  for (const auto& [level, r] : results) out.push_back(r);
  return out;
}
