// A level whose plan gives it a lesson holds what the lesson is about: an idea that names a
// material or a piece has pieces of it in the shipped level, one that names a tank has a tank,
// one that names a shelf has a shelf hanging in the air. Finales name the piece they feature.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/niveles_so.h"
#include "tests/level_gen/level_gen_fixture.h"
#include "tools/level_gen/generator.h"
#include "tools/level_gen/plan.h"

namespace level_gen_test {
namespace {

using namespace level_gen;

const std::string kPlans = SourcePath("tools/level_gen/plans");

// A word of a lesson and what shows it: blocks of some materials of kinds.json, a tank, or a
// shelf held in the air.
enum class Shows { kMaterials, kTank, kShelf };
struct Lesson {
  const char* word;
  Shows shows;
  std::vector<std::string> materials;
};
const Lesson kLessons[] = {
    {"glass", Shows::kMaterials, {"glass", "pane"}},
    {"stone", Shows::kMaterials, {"stone", "slab"}},
    {"steel", Shows::kMaterials, {"metal"}},
    {"rubber", Shows::kMaterials, {"rubber"}},
    {"balloon", Shows::kMaterials, {"balloon"}},
    {"ice box", Shows::kMaterials, {"icebox"}},
    {"tank", Shows::kTank, {}},
    {"shelf", Shows::kShelf, {}},
    {"shelves", Shows::kShelf, {}},
};

// Every block kind of the named materials, the hanging shelves of their planks included.
std::set<int> KindsOf(const WorldPlan& plan, const std::vector<std::string>& materials) {
  std::set<int> kinds;
  for (const std::string& name : materials) {
    const Material& m = plan.materials.at(name);
    for (int k : {m.box, m.plank, m.triangle, m.ball})
      if (k >= 0) kinds.insert(k);
    if (const auto shelf = plan.shelves.find(m.plank); shelf != plan.shelves.end())
      kinds.insert(shelf->second);
  }
  return kinds;
}

TEST_F(LevelGenTest, EachLessonLevelHoldsWhatItsIdeaNames) {
  const auto& content = stage_->content();
  int lessons = 0;
  for (int w = 1; w <= kWorlds; ++w) {
    const std::string file = kPlans + "/w" + std::to_string(w) + ".json";
    if (!std::filesystem::exists(file)) continue;
    const WorldPlan plan = ReadPlan(file, kPlans + "/kinds.json");
    for (const auto& [level, patch] : plan.overrides) {
      const std::string idea = plan.IdeaFor(level);
      const std::string name = LevelFileName(w, level);
      const auto at = std::find(content.levelFiles.begin(), content.levelFiles.end(), name);
      ASSERT_NE(at, content.levelFiles.end()) << name;
      const NivelesSo& nivel =
          *content.container
               .niveles[static_cast<size_t>(std::distance(content.levelFiles.begin(), at))];
      for (const Lesson& lesson : kLessons) {
        if (idea.find(lesson.word) == std::string::npos) continue;
        ++lessons;
        SCOPED_TRACE(name + ": " + idea);
        if (lesson.shows == Shows::kTank) {
          EXPECT_FALSE(nivel.posicionesTanques.empty()) << "no tank";
          continue;
        }
        if (lesson.shows == Shows::kShelf) {
          EXPECT_TRUE(std::any_of(nivel.posicioneses.begin(), nivel.posicioneses.end(),
                                  [&](const PosicionesBloques& b) {
                                    return b.isKinematic &&
                                           std::any_of(plan.shelves.begin(), plan.shelves.end(),
                                                       [&](const auto& s) {
                                                         return s.second == b.tipoDeBloque;
                                                       });
                                  }))
              << "no shelf";
          continue;
        }
        const std::set<int> kinds = KindsOf(plan, lesson.materials);
        EXPECT_TRUE(std::any_of(
            nivel.posicioneses.begin(), nivel.posicioneses.end(),
            [&](const PosicionesBloques& b) { return kinds.count(b.tipoDeBloque) > 0; }))
            << "no " << lesson.word;
      }
    }
  }
  EXPECT_GT(lessons, 0) << "no plan names a lesson this test knows";
}

}  // namespace
}  // namespace level_gen_test
