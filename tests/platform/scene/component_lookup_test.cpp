// Finding components by class: exact classes, base classes, interfaces and misses, the same
// answers however often and in whatever order they are asked.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

namespace {
struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape {};
struct Unit : Square {};
struct Other : Component {};
// An interface outside the component tree, reached by a cross-cast.
struct Named {
  virtual ~Named() = default;
  virtual const char* label() const = 0;
};
struct Tagged : Component, Named {
  const char* label() const override { return "tagged"; }
};

using ComponentLookupTest = EngineTest;

TEST_F(ComponentLookupTest, FindsTheFirstComponentOfAClassOrADerivedOne) {
  GameObject* go = GameObject::Create("Holder");
  Other* other = go->AddComponent<Other>();
  Circle* circle = go->AddComponent<Circle>();
  Unit* unit = go->AddComponent<Unit>();
  Tagged* tagged = go->AddComponent<Tagged>();
  // Twice each: the first answer is worked out, the second remembered.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponent<Shape>(), circle);  // the first one that is a Shape
    EXPECT_EQ(go->GetComponent<Circle>(), circle);
    EXPECT_EQ(go->GetComponent<Square>(), unit);  // a Unit is a Square
    EXPECT_EQ(go->GetComponent<Unit>(), unit);
    EXPECT_EQ(go->GetComponent<Component>(), other);
    Named* named = go->GetComponent<Named>();
    ASSERT_EQ(named, static_cast<Named*>(tagged));
    EXPECT_STREQ(named->label(), "tagged");
  }
}

TEST_F(ComponentLookupTest, AMissIsNullEvenAfterTheClassWasFoundElsewhere) {
  GameObject* with = GameObject::Create("With");
  GameObject* without = GameObject::Create("Without");
  Square* square = with->AddComponent<Square>();
  without->AddComponent<Circle>();
  EXPECT_EQ(with->GetComponent<Square>(), square);
  EXPECT_EQ(without->GetComponent<Square>(), nullptr);  // a Circle is a Shape, not a Square
  EXPECT_EQ(without->GetComponent<Unit>(), nullptr);
  EXPECT_EQ(without->GetComponent<Named>(), nullptr);
  EXPECT_NE(without->GetComponent<Shape>(), nullptr);
}

TEST_F(ComponentLookupTest, CollectsEveryMatchBelowAnObjectInTreeOrder) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&root->transform());
  Circle* a = root->AddComponent<Circle>();
  root->AddComponent<Other>();
  Unit* b = child->AddComponent<Unit>();
  Square* c = child->AddComponent<Square>();
  std::vector<Shape*> shapes;
  root->GetComponentsInChildren<Shape>(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{a, b, c}));
  std::vector<Square*> squares;
  root->GetComponentsInChildren<Square>(squares);
  EXPECT_EQ(squares, (std::vector<Square*>{b, c}));
}
}  // namespace
