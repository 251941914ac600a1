// World texts: the box a string takes in world units and where it lands for every anchor and
// pose, pictures shared and made only on a change, and the drawn pixels at the text's place,
// popping with its scale and turning with its rotation.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_test_support.h"

namespace {
// DejaVu Sans metrics, in em: line height (ascender + descender) and digit advances.
constexpr float kLineEm = (1901.0f + 483.0f) / 2048.0f;
constexpr float kDigitEm = 1303.0f / 2048.0f;
constexpr float kBoldDigitEm = 1425.0f / 2048.0f;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST(PlaceTextBox, AnchorScaleAndRotationPlaceTheCorners) {
  struct Case {
    const char* name;
    TextAnchor anchor;
    float degrees;
    Vector2 scale;
    Vector2 bottomLeft, topRight;  // corners 0 and 2
  };
  // A 2 x 1 box anchored on (3, 4).
  const Case cases[] = {
      {"upper left", TextAnchor::kUpperLeft, 0, {1, 1}, {3, 3}, {5, 4}},
      {"middle center", TextAnchor::kMiddleCenter, 0, {1, 1}, {2, 3.5f}, {4, 4.5f}},
      {"lower right", TextAnchor::kLowerRight, 0, {1, 1}, {1, 4}, {3, 5}},
      {"upper center", TextAnchor::kUpperCenter, 0, {1, 1}, {2, 3}, {4, 4}},
      {"scaled about the anchor", TextAnchor::kMiddleLeft, 0, {2, 0.5f}, {3, 3.75f}, {7, 4.25f}},
      {"turned a quarter", TextAnchor::kMiddleLeft, 90, {1, 1}, {3.5f, 4}, {2.5f, 6}},
      {"mirrored", TextAnchor::kLowerLeft, 0, {-1, 1}, {3, 4}, {1, 5}},
      {"shrunk to nothing", TextAnchor::kMiddleCenter, 30, {0, 0}, {3, 4}, {3, 4}},
  };
  for (const Case& c : cases) {
    const TextQuad q = PlaceTextBox({2, 1}, c.anchor, {3, 4}, c.degrees, c.scale);
    ExpectNear(q.corners[0], c.bottomLeft, 1e-4f, c.name);
    ExpectNear(q.corners[2], c.topRight, 1e-4f, c.name);
    // Opposite sides stay parallel and equal: a box, not just two right corners.
    const Vector2 d1 = q.corners[1] - q.corners[0], d2 = q.corners[2] - q.corners[3];
    ExpectNear(d1, d2, 1e-4f, c.name);
  }
}

class WorldTextTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (!assets_.hasFont()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  }

  static WorldText* MakeText(const char* text, float fontSize, Vector3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create("text");
    go->transform().SetPosition(at);
    auto* t = go->AddComponent<WorldText>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
  }

  // Offscreen 800 x 600, camera on the origin at 100 px per unit over a grey background.
  void UseOffscreen() {
    RenderTest::UseOffscreen();
    GameObject* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3;
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  }

  // Bounds, in screen pixels with y up, of the pixels matching a test, and how many there are.
  struct Ink {
    int count = 0;
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    float centreX() const { return static_cast<float>(minX + maxX) * 0.5f; }
    float centreY() const { return static_cast<float>(minY + maxY) * 0.5f; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
  };
  template <class Test>
  Ink Find(Test test) {
    SDL_RenderFlush(renderer_);
    Ink ink;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < surface_->w; ++x) {
        const Uint32 p = row[x];
        if (!test(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255))) continue;
        const int yUp = surface_->h - 1 - y;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, yUp), ink.maxY = std::max(ink.maxY, yUp);
      }
    }
    return ink;
  }
  Ink Yellow() {
    return Find([](int r, int g, int b) { return r > 200 && g > 200 && b < 80; });
  }
  Ink Dark() {
    return Find([](int r, int g, int b) { return r < 50 && g < 50 && b < 50; });
  }
};

TEST_F(WorldTextTest, SizeIsTheStringInWorldUnitsAtTheFontSize) {
  WorldText* t = MakeText("100", 1.0f);
  ExpectNear(t->size(), {3 * kDigitEm, kLineEm}, 0.03f, "regular");
  t->bold = true;
  ExpectNear(t->size(), {3 * kBoldDigitEm, kLineEm}, 0.03f, "bold");
  t->fontSize = 0.5f;
  ExpectNear(t->size(), {1.5f * kBoldDigitEm, 0.5f * kLineEm}, 0.02f, "half the size");
  // Sharpness and outline leave the box alone.
  t->pixelsPerUnit = 300;
  t->outlineWidth = 0.1f;
  ExpectNear(t->size(), {1.5f * kBoldDigitEm, 0.5f * kLineEm}, 0.02f, "sharper, outlined");
  t->text = "5000";
  EXPECT_NEAR(t->size().x, 2 * kBoldDigitEm, 0.02f);
  t->text.clear();
  ExpectNear(t->size(), {0, 0}, 0, "empty");
  // A string rather than a literal: GCC 12 at -O3 warns falsely (-Wrestrict) on assigning a
  // literal to a string it has just seen cleared.
  t->text = std::string("1");
  t->fontSize = 0;
  ExpectNear(t->size(), {0, 0}, 0, "no size");
}

TEST_F(WorldTextTest, BoxFollowsTheWorldPoseOfTheObject) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({1, 1, 0});
  parent->transform().SetRotation(90);
  parent->transform().SetLocalScale({2, 2, 1});
  WorldText* t = MakeText("100", 0.5f);
  Transform& tt = t->transform();
  tt.SetParent(&parent->transform(), false);
  tt.SetLocalPosition({1, 0, 0});
  tt.SetLocalScale({0.5f, 1, 1});
  const Vector2 s = t->size();
  // World: at (1, 3), turned 90, lossy scale (1, 2): the text runs up the screen.
  const TextQuad q = t->worldBox();
  ExpectNear(q.corners[0], {1 + s.y, 3 - s.x * 0.5f}, 1e-3f, "bottom left");
  ExpectNear(q.corners[2], {1 - s.y, 3 + s.x * 0.5f}, 1e-3f, "top right");
  // A scale pop is only a scale: at 0 the box is a point, at 1 it is the full box again.
  tt.SetLocalScale({0, 0, 0});
  const TextQuad none = t->worldBox();
  ExpectNear(none.corners[0], none.corners[2], 1e-5f, "popped out");
}

TEST_F(WorldTextTest, PicturesAreSharedAndMadeOnlyOnAChange) {
  UseOffscreen();
  auto style = [](WorldText* t) {
    t->bold = true;
    t->outlineWidth = 0.05f;
  };
  WorldText* a = MakeText("100", 0.6f, {-2, 0, 0});
  WorldText* b = MakeText("100", 0.6f, {2, 0, 0});
  style(a);
  style(b);
  const int before = TextPicture::rasterCount();
  Step(5);
  EXPECT_EQ(TextPicture::rasterCount() - before, 2) << "one fill and one outline for both";
  a->color = {1, 0, 0, 1};
  a->outlineColor = {0, 0, 1, 1};
  b->transform().SetLocalScale({2, 2, 1});
  b->transform().SetRotation(40);
  Step(5);
  EXPECT_EQ(TextPicture::rasterCount() - before, 2) << "colour, scale and turn are free";
  a->text = "200";
  Step(3);
  EXPECT_EQ(TextPicture::rasterCount() - before, 4) << "the other text keeps its pictures";
  b->outlineWidth = 0.1f;
  Step(3);
  EXPECT_EQ(TextPicture::rasterCount() - before, 5) << "only the outline is remade";

  // A widget label of the same pixel size shares the plain picture with a world text.
  WorldText* plain = MakeText("Nivel", 0.4f);
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("label");
  label->transform().SetParent(&canvas->transform(), false);
  label->AddComponent<RectTransform>()->sizeDelta = {200, 60};
  auto* text = label->AddComponent<Text>();
  text->text = "Nivel";
  text->fontSize = 40;
  Step(3);
  EXPECT_EQ(TextPicture::rasterCount() - before, 6);
  EXPECT_EQ(text->renderCount(), 1);
  EXPECT_GT(plain->size().x, 0);
}

TEST_F(WorldTextTest, DrawsOutlinedAtItsWorldPlaceAndPopsWithItsScale) {
  UseOffscreen();
  // At world (2, 1): pixel (600, 400) with y up; a 1-unit em is 100 px.
  WorldText* t = MakeText("100", 1.0f, {2, 1, 0});
  t->bold = true;
  t->color = {1, 1, 0, 1};
  t->outlineWidth = 0.08f;
  t->outlineColor = {0, 0, 0, 1};
  const Vector2 s = t->size();
  const float halfW = s.x * 50, halfH = s.y * 50;
  Step(2);
  const Ink fill = Yellow(), outline = Dark();
  ASSERT_GT(fill.count, 1500);
  // Glyph ink lies inside the box (a pixel of slack), centred on the anchor.
  EXPECT_GE(fill.minX, 600 - halfW - 1);
  EXPECT_LE(fill.maxX, 600 + halfW + 1);
  EXPECT_GE(fill.minY, 400 - halfH - 1);
  EXPECT_LE(fill.maxY, 400 + halfH + 1);
  EXPECT_NEAR(fill.centreX(), 600, 8);
  EXPECT_NEAR(fill.centreY(), 400, 8);
  EXPECT_GT(fill.width(), 2 * halfW * 0.8f);
  // The outline rings the glyphs by about 8 px on every side.
  ASSERT_GT(outline.count, 500);
  EXPECT_NEAR(fill.minX - outline.minX, 8, 2);
  EXPECT_NEAR(outline.maxX - fill.maxX, 8, 2);
  EXPECT_NEAR(fill.minY - outline.minY, 8, 2);
  EXPECT_NEAR(outline.maxY - fill.maxY, 8, 2);

  // Shrunk to nothing (a piece's text between pops): not a pixel.
  t->transform().SetLocalScale({0, 0, 0});
  Step(1);
  EXPECT_EQ(Yellow().count, 0);
  EXPECT_EQ(Dark().count, 0);

  // Halfway through a pop it is half as wide, still on its anchor.
  t->transform().SetLocalScale({0.5f, 0.5f, 0});
  Step(1);
  const Ink half = Yellow();
  EXPECT_NEAR(half.width(), static_cast<float>(fill.width()) * 0.5f, 3);
  EXPECT_NEAR(half.centreX(), 600, 5);

  // Anchored on its left end and turned a quarter counter-clockwise, the string runs up the
  // screen from its anchor.
  t->transform().SetLocalScale({1, 1, 1});
  t->transform().SetRotation(90);
  t->alignment = TextAnchor::kMiddleLeft;
  Step(1);
  const Ink turned = Yellow();
  // (Filtering a turned picture thins its edges by a pixel or two.)
  EXPECT_NEAR(turned.height(), fill.width(), 6);
  EXPECT_NEAR(turned.width(), fill.height(), 6);
  EXPECT_GE(turned.minY, 400 - 1);
  EXPECT_NEAR(turned.centreY(), 400 + halfW, 8);
  EXPECT_NEAR(turned.centreX(), 600, 8);
  t->alignment = TextAnchor::kMiddleCenter;

  // Moved, it shows at the new place.
  t->transform().SetRotation(0);
  t->transform().SetPosition({-2, -1, 0});
  Step(1);
  const Ink moved = Yellow();
  EXPECT_NEAR(moved.centreX(), 200, 8);
  EXPECT_NEAR(moved.centreY(), 200, 8);
}
}  // namespace
