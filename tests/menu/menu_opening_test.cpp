// What a player sees and hears when the menu opens: the title and the main buttons come in
// over two seconds, the play button fades in and keeps pulsing, and the menu's buttons sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/menu/menu_test_support.h"

namespace {

class MenuOpening : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Audio::Init(AudioOutput::kSilent);
  }
  void TearDown() override {
    MenuTest::TearDown();
    Audio::Shutdown();
  }
  // Share of the widget's rectangle that lies on the screen, 0 to 1.
  static float OnScreen(const RectTransform& widget) {
    UI::Layout();
    const Rect r = widget.screenRect();
    const float w =
        std::min(r.x + r.width, static_cast<float>(Screen::width)) - std::max(r.x, 0.0f);
    const float h =
        std::min(r.y + r.height, static_cast<float>(Screen::height)) - std::max(r.y, 0.0f);
    return w <= 0 || h <= 0 ? 0 : (w * h) / (r.width * r.height);
  }
};

TEST_F(MenuOpening, TheTitleAndTheMainButtonsComeInWithinTwoSeconds) {
  LevelManager& lm = OpenMenu();
  const RectTransform* sliding[] = {lm.titulo, lm.musicaYsonido, lm.salir};
  for (const RectTransform* w : sliding)
    EXPECT_EQ(OnScreen(*w), 0) << w->gameObject().name() << " starts off screen";
  const Image* play = lm.botonPrincipal->gameObject().GetComponent<Image>();
  EXPECT_LT(play->color.a, 0.05f);
  StepSeconds(1);
  for (const RectTransform* w : sliding) EXPECT_GT(OnScreen(*w), 0) << w->gameObject().name();
  EXPECT_GT(play->color.a, 0.3f);
  EXPECT_LT(play->color.a, 1);
  StepSeconds(1.05f);
  for (const RectTransform* w : sliding) EXPECT_EQ(OnScreen(*w), 1) << w->gameObject().name();
  EXPECT_EQ(lm.titulo->anchoredPosition, Vector2(0, -110));
  EXPECT_EQ(lm.musicaYsonido->anchoredPosition, Vector2(-86, 0));
  EXPECT_EQ(lm.salir->anchoredPosition, Vector2(115, 115));
  EXPECT_FLOAT_EQ(play->color.a, 1);
  // The play button keeps pulsing between its size and 1.2 times it, a second each way.
  float smallest = 10, largest = 0;
  for (int frame = 0; frame < 240; ++frame) {
    Step(1);
    smallest = std::min(smallest, lm.botonPrincipal->transform().localScale().x);
    largest = std::max(largest, lm.botonPrincipal->transform().localScale().x);
  }
  EXPECT_NEAR(smallest, 1, 0.01f);
  EXPECT_NEAR(largest, 1.2f, 0.01f);
}

TEST_F(MenuOpening, ButtonsClickAndBackButtonsSoundBack) {
  for (AudioClip& clip : assets_.sonidos) clip.length = 1;
  LevelManager& lm = OpenMenu();
  StepSeconds(2.1f);
  Tap("Boton principal");
  EXPECT_EQ(lm.audioSource->clip, &assets_.sonidos[0]);
  EXPECT_TRUE(lm.audioSource->isPlaying());
  Tap("Atras");  // back from the worlds
  EXPECT_EQ(lm.audioSource->clip, &assets_.sonidos[1]);
  EXPECT_TRUE(lm.audioSource->isPlaying());
  StepSeconds(1.1f);
  Tap("Boton musica y sonido");
  EXPECT_EQ(lm.audioSource->clip, &assets_.sonidos[0]);
  EXPECT_TRUE(lm.audioSource->isPlaying());
}

}  // namespace
