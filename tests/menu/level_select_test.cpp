// The level select: stars per world from the stored best scores, worlds opened by the star
// total half a second after the start, level button faces and locks, and the level start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/menu/menu_test_support.h"

namespace {
using menu_test::MenuTest;

class LevelSelect : public MenuTest {
 protected:
  struct Face {
    const Sprite* sprite;
    bool interactable;
    std::string label;
  };
  static Face FaceOf(const LevelManager& lm, size_t i) {
    const GameObject* b = lm.botones[i];
    return {b->GetComponent<Image>()->sprite, b->GetComponent<Button>()->interactable(),
            b->GetComponentInChildren<Text>(true)->text};
  }
  // Opens the page of world index w (0..8) as the world button does.
  static void ShowPage(LevelManager& lm, int w) {
    lm.BotonMisiones(LevelManager::kNivelesPorMundo * w);
    lm.Botones();
    ShowScreen("Niveles");
  }
  // Worlds open after the half-second delay, as a walk from world 1.
  static int OpenWorlds(const LevelManager& lm) {
    int open = 0;
    for (size_t k = 0; k < 9; ++k) {
      const bool on = lm.blockButton[k]->interactable();
      EXPECT_EQ(!lm.starts[k]->activeSelf(), on) << "world " << k + 1;
      EXPECT_EQ(lm.startsText[k]->activeSelf(), on) << "world " << k + 1;
      if (on) {
        EXPECT_EQ(open, static_cast<int>(k)) << "worlds open in order";
      }
      open += on ? 1 : 0;
    }
    return open;
  }
};

TEST_F(LevelSelect, StarsPerWorldCountEveryLevelOfTheWorldByTheScoreThresholds) {
  // World 1: 50000 -> 3, 49999 -> 2, 40000 -> 2, 39999 -> 1, 1 -> 1, 0 -> 0: 9 stars.
  const int scores[] = {50000, 49999, 40000, 39999, 1, 0};
  for (int i = 0; i < 6; ++i) SetBest(i + 1, scores[i]);
  SetBest(42, 70000);   // last level of world 1
  SetBest(43, 45000);   // first of world 2
  SetBest(126, 50000);  // last of world 3
  SetBest(378, 50000);  // last level of all
  SetBest(200, -5);     // no star for a negative score
  // A key with the default parts is not this configuration's key.
  PlayerPrefs::SetInt(BestScoreKey(kDefaultNivelString, 85, kDefaultScoreString), 50000);

  LevelManager& lm = OpenMenu();
  const std::vector<std::string> expected = {"12/126", "2/126", "3/126", "0/126", "0/126",
                                             "0/126",  "0/126", "0/126", "3/126"};
  for (size_t w = 0; w < 9; ++w) EXPECT_EQ(lm.cantidadStars[w]->text, expected[w]) << w + 1;
  EXPECT_EQ(lm.estrellasTotales(), 20);
}

TEST_F(LevelSelect, WithoutAnyScoreEveryWorldReadsZeroAndOnlyTheFirstOpens) {
  LevelManager& lm = OpenMenu();
  for (Text* label : lm.cantidadStars) EXPECT_EQ(label->text, "0/126");
  StepSeconds(0.6f);
  EXPECT_EQ(OpenWorlds(lm), 1);
  for (int w = 0; w < 3; ++w) {  // every page shows only its first level open
    SCOPED_TRACE(w);
    ShowPage(lm, w);
    for (size_t i = 0; i < lm.botones.size(); ++i)
      EXPECT_EQ(FaceOf(lm, i).interactable, i == 0) << "button " << i;
  }
}

TEST_F(LevelSelect, WorldsOpenByTheStarTotalHalfASecondAfterTheStart) {
  struct Case {
    int threeStarLevels;  // levels 1..n with three stars
    int extraStars;       // then one more level with 1 or 2 stars
    int worlds;
  };
  for (const Case c : {Case{0, 0, 1}, Case{23, 0, 1}, Case{23, 1, 2}, Case{46, 1, 2},
                       Case{46, 2, 3}, Case{140, 0, 7}, Case{186, 2, 9}, Case{200, 0, 9}}) {
    const int total = 3 * c.threeStarLevels + c.extraStars;
    SCOPED_TRACE(testing::Message() << total << " stars");
    PlayerPrefs::DeleteAll();
    for (int L = 1; L <= c.threeStarLevels; ++L) SetBest(L, 50000);
    if (c.extraStars) SetBest(c.threeStarLevels + 1, c.extraStars == 2 ? 40000 : 1);
    LevelManager& lm = OpenMenu();
    ASSERT_EQ(lm.estrellasTotales(), total);
    StepSeconds(0.4f);
    EXPECT_EQ(OpenWorlds(lm), 0) << "nothing opens before half a second";
    StepSeconds(0.2f);
    EXPECT_EQ(OpenWorlds(lm), c.worlds);
  }
}

TEST_F(LevelSelect, LevelButtonFacesFollowLocksAndStars) {
  SetOpen(2), SetBest(2, 50000);
  SetOpen(3), SetBest(3, 45000);
  SetOpen(4), SetBest(4, 100);
  SetBest(5, 50000);  // a score without the open mark stays locked
  SetOpen(6);
  SetBest(1, 40000);  // the first level is open anyway
  LevelManager& lm = OpenMenu();
  ShowPage(lm, 0);
  const auto& c = assets_.caras;
  struct Case {
    size_t button;
    Face face;
  };
  for (const Case& k :
       {Case{0, {&c[2], true, "1"}}, Case{1, {&c[3], true, "2"}}, Case{2, {&c[2], true, "3"}},
        Case{3, {&c[1], true, "4"}}, Case{4, {&c[4], false, ""}}, Case{5, {&c[0], true, "6"}},
        Case{6, {&c[4], false, ""}}, Case{41, {&c[4], false, ""}}}) {
    SCOPED_TRACE(k.button);
    const Face f = FaceOf(lm, k.button);
    EXPECT_EQ(f.sprite, k.face.sprite);
    EXPECT_EQ(f.interactable, k.face.interactable);
    EXPECT_EQ(f.label, k.face.label);
  }

  // Another page redresses the same buttons: winning level 42 opened level 43, the first of
  // world 2 (open anyway); its labels count from 1 again.
  SetOpen(43), SetBest(43, 50000), SetOpen(44);
  ShowPage(lm, 1);
  EXPECT_EQ(FaceOf(lm, 0).sprite, &c[3]);
  EXPECT_EQ(FaceOf(lm, 0).label, "1");
  EXPECT_EQ(FaceOf(lm, 1).sprite, &c[0]);
  EXPECT_EQ(FaceOf(lm, 1).label, "2");
  EXPECT_FALSE(FaceOf(lm, 4).interactable) << "level 47 is locked";
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

TEST_F(LevelSelect, PressingAnOpenLevelSetsNivelAndLoadsTheNextScene) {
  SetOpen(89);
  LevelManager& lm = OpenMenu();
  ShowPage(lm, 0);  // an earlier page first: its binding must not decide the level
  ShowPage(lm, 2);  // world 3, num 84
  Tap(*lm.botones[4]);
  EXPECT_EQ(LevelManager::nivel, 89);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  EXPECT_EQ(CountObjectsWith(menu_test::kGameplayMarker), 1);
  EXPECT_EQ(Menu(), nullptr) << "the menu scene is gone";
  EXPECT_EQ(Tweens::ActiveCount(), 0) << "the menu's endless tweens were killed";
}

TEST_F(LevelSelect, LockedButtonsTakeNoClick) {
  LevelManager& lm = OpenMenu();
  ShowPage(lm, 0);
  Tap(*lm.botones[1]);  // level 2, never won
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
  EXPECT_EQ(LevelManager::nivel, 1);
}

TEST_F(LevelSelect, LevelsMissingFromTheContentStayLockedAndNeverLoad) {
  levelCount_ = 6;  // what assets/data holds today
  for (int L = 1; L <= 60; ++L) SetOpen(L);
  LevelManager& lm = OpenMenu();
  ShowPage(lm, 0);
  for (size_t i = 0; i < lm.botones.size(); ++i)
    EXPECT_EQ(FaceOf(lm, i).interactable, i < 6) << "button " << i;
  EXPECT_EQ(FaceOf(lm, 6).sprite, &assets_.caras[4]);
  ShowPage(lm, 1);
  EXPECT_FALSE(FaceOf(lm, 0).interactable) << "world 2 has no level yet";

  // Even a click action run by hand on such a button starts nothing.
  lm.botones[0]->GetComponent<Button>()->Click();
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
  EXPECT_EQ(LevelManager::nivel, 1);
  EXPECT_TRUE(LogHas("level 43 is not in the content"));

  ShowPage(lm, 0);
  Tap(*lm.botones[5]);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  EXPECT_EQ(LevelManager::nivel, 6);
}

TEST_F(LevelSelect, WorldChoiceSwapsTheScrollingBackground) {
  LevelManager& lm = OpenMenu();
  lm.MenuMisiones(4);
  EXPECT_EQ(lm.scroller->sprite, &assets_.fondos[3]);
  lm.MenuMisiones(10);  // past the backgrounds: an authoring error, nothing changes
  EXPECT_EQ(lm.scroller->sprite, &assets_.fondos[3]);
  EXPECT_EQ(AuthoringErrorCount(), 1);
}

TEST_F(LevelSelect, APlayerReachesLevelOneFromTheTitle) {
  OpenMenu();
  StepSeconds(0.6f);
  Tap("Boton principal");
  Tap("Mundo 1");
  EXPECT_EQ(FindBelow("Titulo", FindBelow("Niveles"))->GetComponent<Text>()->text, "Mundo 1");
  Tap("Nivel 1");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  EXPECT_EQ(LevelManager::nivel, 1);
}

}  // namespace
