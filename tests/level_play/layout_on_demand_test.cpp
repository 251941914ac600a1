// The hand-made level with two tanks (the starter level 6 of old), both set off by heavy balls,
// played headless for 3000 frames: laying the widgets out only
// when they are used and only where they changed leaves the game exactly as laying every tree
// out twice a frame does (the state dump matches), and at every checkpoint the incremental
// layout equals a full one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/inspect/state_dump.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_boot.h"
#include "scenes/sandbox.h"
#include "tests/screens/game_fixture.h"

namespace {
// Its place in the container's list (0: not listed).
int TwoTankLevel() {
  std::ifstream in(std::string(RESORTERA_SOURCE_DIR) + "/assets/data/container.json");
  const auto niveles = nlohmann::json::parse(in).at("niveles");
  for (size_t i = 0; i < niveles.size(); ++i)
    if (niveles[i] == "levels/w7/012.json") return static_cast<int>(i) + 1;
  return 0;
}

constexpr int kFrames = 3000;
constexpr int kCheckEvery = 250;

// The game as the executable starts it (tests/screens/game_fixture.h).
class LayoutOnDemand : public GameTest {
 protected:
  // Every widget's layout results, in object order.
  static std::vector<float> Rects() {
    std::vector<float> out;
    for (const auto& o : World::Get().objects())
      if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
        const Rect& r = rt->screenRect();
        for (float v : {r.x, r.y, r.width, r.height, rt->pixelScale().x, rt->pixelScale().y})
          out.push_back(v);
      }
    return out;
  }

  // Plays the level as the headless run does (seed 7, heavy balls at 4 s) and returns the
  // state dump after the last frame, or "" when an incremental layout differed from a full
  // one at a checkpoint. everyFrame lays every tree out before and after each frame, as the
  // pointer and drawing passes once did.
  static std::string Play(bool everyFrame) {
    Random::InitState(7);
    if (!OpenGameplayLevel(TwoTankLevel())) return "";
    // The balls fall on the two tanks.
    ScheduleDrop(4, {9, -1}, {0, -12});
    ScheduleDrop(4.3f, {14, -1}, {0, -12});
    for (int frame = 1; frame <= kFrames; ++frame) {
      if (everyFrame) UI::MarkAllForLayout(), UI::Layout();
      Engine::RunFrame(1.0f / 60.0f);
      if (everyFrame) UI::MarkAllForLayout(), UI::Layout();
      if (!everyFrame && frame % kCheckEvery == 0) {
        UI::Layout();
        const std::vector<float> incremental = Rects();
        UI::MarkAllForLayout();
        UI::Layout();
        if (incremental != Rects()) return "";
      }
    }
    return StateDumpText([](FieldWriter& w) {
      w.Int("level", LevelManager::nivel);
      w.Int("authoringErrors", AuthoringErrorCount());
    });
  }

  // Play in a child process, so that both runs start from this process's state (object ids
  // included). Returns the child's result.
  static std::string PlayInChild(bool everyFrame) {
    char path[] = "/tmp/resortera-dump-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return "";
    close(fd);
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string text = Play(everyFrame);
      std::ofstream(path, std::ios::binary) << text;
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "";
  }
};

TEST_F(LayoutOnDemand, ALevelWithABlastPlaysTheSameAsWithLayoutEveryFrame) {
  ASSERT_GT(TwoTankLevel(), 0) << "the two-tank level is listed";
  const std::string onDemand = PlayInChild(false);
  const std::string everyFrame = PlayInChild(true);
  ASSERT_FALSE(onDemand.empty()) << "an incremental layout differed from a full one";
  EXPECT_NE(onDemand.find("\"frame\":3000"), std::string::npos);
  EXPECT_TRUE(onDemand == everyFrame) << "the state after the level differs";
}
}  // namespace
