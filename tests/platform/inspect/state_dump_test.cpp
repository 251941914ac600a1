// State dumps as tools read them: the clock, the scene, the main camera and the statics at the
// top; every live object in creation order with its place in the world and under its parent;
// the public state of the engine's components and the fields a component describes itself,
// under its class name without namespaces.
#include "platform/inspect/state_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/engine_fixture.h"

namespace dump_test {
namespace inner {
// A component that lists fields of its own, two namespaces down.
class Gauge : public Component {
 public:
  void DescribeFields(FieldWriter& out) const override {
    out.Int("level", 7);
    out.String("label", "full");
  }
};
template <class T>
class Holder : public Component {};
}  // namespace inner
}  // namespace dump_test

namespace {
class Plain : public Component {};

using StateDump = EngineTest;

TEST_F(StateDump, ComponentsAreNamedWithoutNamespacesButWithTemplateArgumentsWhole) {
  GameObject* go = GameObject::Create("Named");
  EXPECT_EQ(ComponentTypeName(*go->AddComponent<dump_test::inner::Gauge>()), "Gauge");
  EXPECT_EQ(ComponentTypeName(*go->AddComponent<Plain>()), "Plain");
  EXPECT_EQ(
      ComponentTypeName(*go->AddComponent<dump_test::inner::Holder<dump_test::inner::Gauge>>()),
      "Holder<dump_test::inner::Gauge>");
  EXPECT_EQ(ComponentTypeName(*go->AddComponent<Text>()), "Text");
}

TEST_F(StateDump, EveryFieldToolsReadIsThere) {
  Step(3);
  Time::timeScale = 0.5f;
  GameObject* cameraObject = GameObject::Create("Camara");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({1, 2, -10});
  cameraObject->AddComponent<Camera>()->orthographicSize = 6.5f;

  GameObject* parent = GameObject::Create("Padre");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("Hijo");
  child->SetTag("Pelota2");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 3, 0});
  child->transform().SetLocalRotation(30);
  child->AddComponent<dump_test::inner::Gauge>();
  const Sprite look{"look"};
  auto* sprite = child->AddComponent<SpriteRenderer>();
  sprite->sprite = &look;
  sprite->sortingOrder = 4;
  auto* line = child->AddComponent<LineRenderer>();
  line->startWidth = 0.25f;
  line->endWidth = 0.125f;
  line->SetPositions({{1, 2, 0}, {3, 4, 0}});
  GameObject* hidden = GameObject::Create("Oculto");
  hidden->transform().SetParent(&parent->transform(), false);
  hidden->SetActive(false);
  GameObject* gone = GameObject::Create("Ido");
  GameObject::Destroy(gone);

  GameObject* widget = GameObject::Create("Etiqueta");
  auto* rect = widget->AddComponent<RectTransform>();
  rect->anchoredPosition = {5, 6};
  rect->sizeDelta = {100, 40};
  auto* text = widget->AddComponent<Text>();
  text->text = "hola";
  text->fontSize = 22;
  GameObject* picture = GameObject::Create("Dibujo");
  picture->AddComponent<RectTransform>();
  auto* image = picture->AddComponent<Image>();
  image->sprite = &look;
  image->fillAmount = 0.75f;
  GameObject* press = GameObject::Create("Pulsador");
  press->AddComponent<RectTransform>();
  press->AddComponent<Button>()->SetInteractable(false);

  const nlohmann::json dump = nlohmann::json::parse(
      StateDumpText([](FieldWriter& w) { w.Int("Ads.coins", 56); }), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  const auto object = [&](const std::string& name) {
    for (const nlohmann::json& o : dump["objects"])
      if (o["name"] == name) return o;
    return nlohmann::json();
  };
  EXPECT_TRUE(object("Ido").is_null()) << "a destroyed object is not listed";
  ASSERT_EQ(dump["objects"].size(), 7u);
  EXPECT_EQ(dump["objects"][0]["name"], "Camara") << "creation order";
  EXPECT_EQ(dump["objects"][6]["name"], "Pulsador");

  struct Field {
    nlohmann::json value;
    nlohmann::json expected;
  };
  const nlohmann::json hijo = object("Hijo"), padre = object("Padre"), oculto = object("Oculto");
  const nlohmann::json parentId = padre["id"];
  const Field fields[] = {
      {dump["frame"], 3},
      {dump["timeScale"], 0.5},
      {dump["time"].is_number(), true},
      {dump["mainCamera"]["orthographicSize"], 6.5},
      {dump["mainCamera"]["position"], {1, 2, -10}},
      {dump["statics"], {{"Ads.coins", 56}}},
      {hijo["tag"], "Pelota2"},
      {hijo["active"], true},
      {hijo["activeSelf"], true},
      {hijo["parent"], parentId},
      {padre["parent"], nullptr},
      {hijo["localPosition"], {1, 3, 0}},
      {hijo["position"], {12, 6, 0}},
      {hijo["localRotation"], 30},
      {hijo["rotation"], 30},
      {hijo["localScale"], {1, 1, 1}},
      {hijo["scale"], {2, 2, 1}},
      {hijo["components"]["Gauge"], {{"enabled", true}, {"level", 7}, {"label", "full"}}},
      {hijo["components"]["SpriteRenderer"]["sprite"], "look"},
      {hijo["components"]["SpriteRenderer"]["sortingOrder"], 4},
      {hijo["components"]["LineRenderer"]["startWidth"], 0.25},
      {hijo["components"]["LineRenderer"]["endWidth"], 0.125},
      {hijo["components"]["LineRenderer"]["positions"], {{1, 2, 0}, {3, 4, 0}}},
      {oculto["active"], false},
      {oculto["activeSelf"], false},
      {object("Etiqueta")["components"]["Text"]["text"], "hola"},
      {object("Etiqueta")["components"]["Text"]["fontSize"], 22},
      {object("Etiqueta")["components"]["RectTransform"]["anchoredPosition"], {5, 6}},
      {object("Etiqueta")["components"]["RectTransform"]["sizeDelta"], {100, 40}},
      {object("Etiqueta")["components"]["RectTransform"]["screenRect"].size(), 4},
      {object("Dibujo")["components"]["Image"]["sprite"], "look"},
      {object("Dibujo")["components"]["Image"]["fillAmount"], 0.75},
      {object("Pulsador")["components"]["Button"]["interactable"], false},
  };
  for (size_t i = 0; i < std::size(fields); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fields[i].value, fields[i].expected);
  }
  for (const char* key : {"position", "localPosition", "scale", "rotation"})
    EXPECT_TRUE(padre.contains(key)) << key;
  Time::timeScale = 1;
}

TEST_F(StateDump, TheMainCameraTellsWhereItsViewIsDrawn) {
  GameObject::Create("Camara")->AddComponent<Camera>();
  struct Case {
    int w, h;
    float minimumAspect;
    nlohmann::json view;
  };
  // An upright surface keeps a 16:10 band between bars; a wide one is all view.
  for (const Case& c :
       {Case{720, 1280, 1.6f, {0, 415, 720, 450}}, Case{1280, 720, 1.6f, {0, 0, 1280, 720}}}) {
    Screen::SetMinimumAspect(c.minimumAspect);
    Screen::SetSize(c.w, c.h);
    const nlohmann::json dump = nlohmann::json::parse(StateDumpText(nullptr), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["mainCamera"]["view"], c.view);
  }
  Screen::SetMinimumAspect(0);
  Screen::SetSize(1280, 720);
}

TEST_F(StateDump, WithoutACameraTheMainCameraIsNull) {
  const nlohmann::json dump = nlohmann::json::parse(StateDumpText(nullptr), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_TRUE(dump["mainCamera"].is_null());
  EXPECT_EQ(dump["statics"], nlohmann::json::object());
  EXPECT_EQ(dump["objects"], nlohmann::json::array());
}

}  // namespace
