// Labels that wrap: the text broken between words into lines that each fit the widget's width,
// the lines a line height apart and centred on each other, drawn where they were measured, and
// broken again only when the text, the scale or the width changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/text_picture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_test_support.h"

namespace {

int Lines(const std::string& s) {
  return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

class TextWrap : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (!assets_.hasFont()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    canvas_ = GameObject::Create("canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>();  // no scaler: one pixel per canvas unit
  }
  Text* Label(const std::string& text, float width, float height = 300) {
    GameObject* go = GameObject::Create("label");
    go->transform().SetParent(&canvas_->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {width, height};
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = 40;
    label->alignment = TextAnchor::kMiddleCenter;
    label->wrap = true;
    return label;
  }
  static float WidthOf(const std::string& s) {
    TextPicture p;
    p.Show(s, TextStyle{40, false, 0});
    return static_cast<float>(p.width());
  }

  GameObject* canvas_ = nullptr;
};

TEST_F(TextWrap, BreaksBetweenWordsOnlyWhereALineWouldRunOver) {
  const float oneLine = WidthOf("one two three"), twoWords = WidthOf("one two");
  struct Case {
    const char* what;
    std::string text;
    float width;
    int lines;
  };
  const Case cases[] = {
      {"room for all of it", "one two three", oneLine + 1, 1},
      {"room for two words", "one two three", twoWords + 1, 2},
      {"a word to a line", "one two three", WidthOf("three") + 1, 3},
      {"a word wider than the box keeps its line", "unbreakable", 40, 1},
      {"a break of its own stays", "one\ntwo", 1000, 2},
      {"nothing to show", "", 100, 1},
  };
  float oneLineHeight = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text* label = Label(c.text, c.width);
    UI::Layout();
    const Rect glyphs = label->ScreenTextRect(1);
    if (c.text.empty()) {
      EXPECT_EQ(glyphs.width, 0);
      continue;
    }
    const std::string shown =
        TextPicture::Wrapped(c.text, TextStyle{40, false, 0}, static_cast<int>(c.width));
    EXPECT_EQ(Lines(shown), c.lines) << shown;
    if (c.lines == 1 && oneLineHeight == 0) oneLineHeight = glyphs.height;
    // Every line fits, unless it is one word alone.
    if (c.text != "unbreakable") {
      EXPECT_LE(glyphs.width, c.width);
    }
    // Lines are a line height apart: DejaVu's 40 px line is 47 px.
    ASSERT_GT(oneLineHeight, 0);
    EXPECT_NEAR(glyphs.height, oneLineHeight + 47.0f * static_cast<float>(c.lines - 1), 1.5f);
    label->gameObject().SetActive(false);
  }
}

TEST_F(TextWrap, DrawsItsLinesCentredWhereTheyWereMeasured) {
  UseOffscreen();
  // Lower-case letters without ascenders or descenders leave a clear row between the lines.
  Text* label = Label("ooo ooo ooooooooo", WidthOf("ooooooooo") + 4);
  label->color = {1, 1, 1, 1};
  UI::Layout();
  const Rect measured = label->ScreenTextRect(1);
  Step(1);
  SDL_RenderFlush(renderer_);
  EXPECT_EQ(label->ScreenTextRect(1).height, measured.height) << "drawn as measured";
  // Rows with white ink, and each run's left and right ends.
  struct Run {
    int top = -1, bottom = -1, left = 1 << 20, right = -1;
  };
  std::vector<Run> runs;
  bool inRun = false;
  for (int y = 0; y < surface_->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      y * surface_->pitch);
    int left = 1 << 20, right = -1;
    for (int x = 0; x < surface_->w; ++x)
      if (((row[x] >> 8) & 255) > 160) left = std::min(left, x), right = std::max(right, x);
    if (right < 0) {
      inRun = false;
      continue;
    }
    if (!inRun) runs.push_back({y, y});
    inRun = true;
    Run& r = runs.back();
    r.bottom = y;
    r.left = std::min(r.left, left);
    r.right = std::max(r.right, right);
  }
  ASSERT_EQ(runs.size(), 2u) << "two lines";
  // "ooo ooo" over "ooooooooo", both centred on the label's middle (x 400).
  EXPECT_LT(runs[0].right - runs[0].left, runs[1].right - runs[1].left);
  for (const Run& r : runs) EXPECT_NEAR(static_cast<float>(r.left + r.right) * 0.5f, 400, 2);
  EXPECT_NEAR(runs[1].top - runs[0].top, 47, 1.5f);
  // Inside the measured rectangle (y down on the surface).
  const float top = static_cast<float>(surface_->h) - (measured.y + measured.height);
  EXPECT_GE(static_cast<float>(runs[0].top), top - 1);
  EXPECT_LE(static_cast<float>(runs[1].bottom), top + measured.height + 1);
}

TEST_F(TextWrap, BreaksAgainOnlyWhenTheTextOrTheWidthChanges) {
  UseOffscreen();
  Text* label = Label("one two three four", WidthOf("one two") + 2);
  Step(3);
  const int pictures = label->renderCount();
  const float twoLines = label->ScreenTextRect(1).height;
  Step(3);
  EXPECT_EQ(label->renderCount(), pictures);
  label->rectTransform()->sizeDelta = {WidthOf("one two three four") + 2, 300};
  Step(1);
  EXPECT_EQ(label->renderCount(), pictures + 1);
  EXPECT_LT(label->ScreenTextRect(1).height, twoLines) << "one line now";
  label->text = "one two three four five six seven eight";
  Step(1);
  EXPECT_EQ(label->renderCount(), pictures + 2);
  EXPECT_GT(label->ScreenTextRect(1).height, twoLines * 0.9f);
}

}  // namespace
