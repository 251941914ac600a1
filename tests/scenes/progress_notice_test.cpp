// The progress notice as the player meets it: nothing while all is well, the text of the
// problem over the title page, no click taken, back after a scene change while its time
// lasts, and gone after it; every text whole and readable at every shape, in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/texts.h"
#include "platform/core/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/progress_problem.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/progress_notice.h"
#include "tests/menu/menu_test_support.h"
#include "tools/screen_tour/layout_snapshot.h"

namespace {

class ProgressNotice : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    progress_notice::Install();
  }
  static const Text* NoticeText() {
    GameObject* notice = GameObject::Find(progress_notice::kObjectName);
    GameObject* text = notice ? FindBelow("Texto", notice) : nullptr;
    return text ? text->GetComponent<Text>() : nullptr;
  }
};

TEST_F(ProgressNotice, ThereIsNoneWhileTheProgressIsFine) {
  OpenMenu();
  Step(30);
  EXPECT_EQ(CountObjectsWith(progress_notice::kObjectName), 0);
}

TEST_F(ProgressNotice, ADamagedSaveIsToldOnTheTitlePageUntilItsTimeIsUp) {
  std::ofstream(dir_ + "/12122.yin") << "not a save";
  OpenMenu();  // the services object loads the save as the menu comes up
  Step(1);
  const Text* text = NoticeText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, Texts::Get(TextId::kNoticeKeptAside));

  // It takes no click: the point under its middle reaches what it would without it.
  GameObject* band = FindBelow("Fondo", GameObject::Find(progress_notice::kObjectName));
  ASSERT_NE(band, nullptr);
  UI::Layout();
  const Rect r = band->GetComponent<RectTransform>()->screenRect();
  EXPECT_FALSE(UI::IsPointerOverWidget({r.x + r.width / 2, r.y + r.height / 2}));

  // A level opened meanwhile shows it too, while its time lasts.
  SceneManager::LoadScene("Gameplay");
  Step(2);
  ASSERT_NE(NoticeText(), nullptr);
  StepSeconds(static_cast<float>(progress_notice::kShowSeconds));
  EXPECT_EQ(CountObjectsWith(progress_notice::kObjectName), 0);
  SceneManager::LoadScene("Menu");
  Step(2);
  EXPECT_EQ(CountObjectsWith(progress_notice::kObjectName), 0);
}

TEST_F(ProgressNotice, EachProblemHasItsOwnTextAndANewOneReplacesTheLast) {
  OpenMenu();
  const ProgressProblem problems[] = {ProgressProblem::kUnreadable, ProgressProblem::kRestored,
                                      ProgressProblem::kKeptAside, ProgressProblem::kNotSaved,
                                      ProgressProblem::kInUseElsewhere};
  std::set<std::string> texts;
  for (const ProgressProblem p : problems) {
    ReportProgressProblem(p);
    Step(1);
    ASSERT_NE(NoticeText(), nullptr);
    EXPECT_EQ(NoticeText()->text, Texts::Get(progress_notice::TextOf(p)));
    EXPECT_EQ(CountObjectsWith(progress_notice::kObjectName), 1);
    texts.insert(NoticeText()->text);
  }
  EXPECT_EQ(texts.size(), std::size(problems));
}

TEST_F(ProgressNotice, EveryTextReadsWholeAtEveryShapeInBothLanguages) {
  OpenMenu();
  struct Shape {
    int w, h;
  };
  const ProgressProblem problems[] = {ProgressProblem::kUnreadable, ProgressProblem::kRestored,
                                      ProgressProblem::kKeptAside, ProgressProblem::kNotSaved,
                                      ProgressProblem::kInUseElsewhere};
  for (const Shape shape : {Shape{844, 390}, Shape{390, 844}, Shape{720, 1280}, Shape{1080, 1920},
                            Shape{1440, 1080}, Shape{1920, 1080}, Shape{2400, 1080}})
    for (const Language language : kLanguages)
      for (const ProgressProblem p : problems) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " " +
                     std::string(LanguageCode(language)) + " " +
                     Texts::Get(progress_notice::TextOf(p)));
        Screen::SetSize(shape.w, shape.h);
        ASSERT_TRUE(Texts::Use(language));
        ReportProgressProblem(p);
        Step(1);
        std::vector<layout_check::Box> notice;
        for (const layout_check::Box& b : layout_check::Snapshot())
          if (b.path.rfind(progress_notice::kObjectName, 0) == 0) notice.push_back(b);
        ASSERT_TRUE(std::any_of(notice.begin(), notice.end(), [](const layout_check::Box& b) {
          return b.kind == layout_check::Box::Kind::kText;
        }));
        const float margin =
            8.0f * static_cast<float>(std::min(Screen::width, Screen::height)) / 1080.0f;
        std::string all;
        for (const std::string& problem : layout_check::Problems(notice, margin, 14))
          all += "\n  " + problem;
        EXPECT_EQ(all, "");
      }
  Screen::SetSize(1280, 720);
}

}  // namespace
