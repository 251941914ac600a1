// Template registry: content keeps pointers to registered templates across re-registration.
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "tests/engine_fixture.h"

namespace {
// Checks that a pointer from Find stays usable when its name is registered again, and that
// Instantiate through it runs the newer build function. TearDown clears the static registry so
// names do not carry over into the next test.
class TemplateRegistryTest : public EngineTest {
 protected:
  void TearDown() override {
    TemplateRegistry::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(TemplateRegistryTest, ReRegisteringKeepsThePointerAndSwapsTheBuild) {
  TemplateRegistry::Register({"Bloque", [] { return GameObject::Create("stand-in"); }});
  const Template* held = TemplateRegistry::Find("Bloque");
  ASSERT_NE(held, nullptr);

  TemplateRegistry::Register({"Bloque", [] { return GameObject::Create("real block"); }});
  EXPECT_EQ(TemplateRegistry::Find("Bloque"), held);
  GameObject* made = Instantiate(*held);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "real block");
}

TEST_F(TemplateRegistryTest, UnknownNameIsNull) {
  EXPECT_EQ(TemplateRegistry::Find("Nada"), nullptr);
}
}  // namespace
