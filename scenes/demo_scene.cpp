// Demo scene: a camera over a strip of terrain, spinning sprites, a looping particle fountain,
// a band-like line and a small widget canvas (panel, title, button, progress bar). It exercises
// every drawing path outside the game's own scenes; bench/core_bench measures its frame loop.
#include "scenes/demo_scene.h"

#include <string>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_widgets.h"

namespace {
// Turns its object at a steady rate whatever the frame rate: at 90 degrees per second, a frame of
// 0.02 s adds 1.8 degrees.
class Spinner : public Component {
 public:
  float degreesPerSecond = 90;
  void Update() override {
    transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * Time::deltaTime);
  }
};

// Fills the bar back and forth so the fill path is visible.
class Pulse : public Component {
 public:
  // Set after the component is added; Update does nothing while it is null.
  Image* bar = nullptr;
  void Update() override {
    // Maps the sine's -1..1 onto 0..1, so the fill stays in range: 0.5 at time 0, full at about
    // 1.57, empty at about 4.71, repeating every 6.28.
    if (bar != nullptr) bar->fillAmount = 0.5f + 0.5f * std::sin(static_cast<float>(Time::time));
  }
};

// The generated picture when it exists, else a white square tinted by the caller.
const Sprite* Picture(const char* name) {
  const Sprite* s = Sprites::Get(name);
  return s != nullptr ? s : Sprites::White();
}

// The demo pivots each widget at its anchor.
RectTransform* Widget(const char* name, Transform& parent, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
  return scene_widgets::Widget(name, parent, anchor, pos, size, anchor);
}

// Everything made here hangs under root except the camera, which has no parent.
void BuildWorld(Transform& root) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = {0.42f, 0.68f, 0.90f, 1};

  // With no picture there is no white fallback: the object is not made and the camera's background
  // colour shows instead.
  if (const Sprite* sky = Sprites::Get("backgrounds/world1")) {
    GameObject* back = GameObject::Create("Background");
    back->transform().SetParent(&root, false);
    auto* sr = back->AddComponent<SpriteRenderer>();
    sr->sprite = sky;
    // Lower than the terrain's -1, so the sky stays behind the ground.
    sr->sortingOrder = -10;
  }

  GameObject* ground = GameObject::Create("Terrain");
  ground->transform().SetParent(&root, false);
  auto* fill = ground->AddComponent<PolygonRenderer>();
  fill->sprite = Picture("terrain/fill_earth");
  // Only the white fallback gets the green tint; a real picture is multiplied by white and keeps
  // its own colours.
  fill->color = fill->sprite == Sprites::White() ? Color{0.36f, 0.62f, 0.25f, 1} : Color::white();
  // The outline runs along the flat bottom at y = -6, then back from right to left over the uneven
  // top.
  fill->SetPoints({{-12, -6}, {12, -6}, {12, -2.5f}, {6, -2}, {2, -3}, {-3, -2.2f}, {-12, -3}});
  fill->sortingOrder = -1;

  // Paired by index with kTints: a new picture needs a tint and a higher loop count.
  static const char* kPictures[3] = {"characters/kind0_rest", "blocks/wood_box", "enemies/small"};
  static const Color kTints[3] = {
      {0.9f, 0.2f, 0.2f, 1}, {0.8f, 0.55f, 0.25f, 1}, {0.3f, 0.8f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    GameObject* child = GameObject::Create("Spinner " + std::to_string(i));
    child->transform().SetParent(&root, false);
    // Places the three at x = -3, 0 and 3; the next line gives them 45, 90 and 135 degrees per
    // second.
    child->transform().SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), 0, 0});
    child->AddComponent<Spinner>()->degreesPerSecond = 45.0f * static_cast<float>(i + 1);
    auto* sr = child->AddComponent<SpriteRenderer>();
    sr->sprite = Picture(kPictures[i]);
    // The tint and enlargement apply to the fallback alone: 25 times 0.04 makes a square one unit
    // wide.
    if (sr->sprite == Sprites::White()) {
      sr->color = kTints[i];
      child->transform().SetLocalScale({25, 25, 1});  // the white square is 4 px = 0.04 units
    }
  }

  GameObject* fountain = GameObject::Create("Fountain");
  fountain->transform().SetParent(&root, false);
  fountain->transform().SetLocalPosition({5, -2, 0});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.maxParticles = 200;
  ps->main.startLifetime = MinMaxCurve(0.8f, 1.6f);
  ps->main.startSpeed = MinMaxCurve(3, 6);
  ps->main.startSize = MinMaxCurve(0.1f, 0.3f);
  ps->main.startColor = MinMaxGradient(Color{1, 0.9f, 0.2f, 1}, Color{1, 0.4f, 0.1f, 1});
  ps->main.gravityModifier = 1;
  ps->shape.arc = 40;
  // At 60 particles a second living at most 1.6 s, about 96 are alive at once, well under the
  // limit of 200.
  ps->emission.rateOverTime = 60;

  GameObject* band = GameObject::Create("Band");
  band->transform().SetParent(&root, false);
  auto* line = band->AddComponent<LineRenderer>();
  line->SetPositions({{-7, -1, 0}, {-6, 1, 0}, {-5, -1, 0}});
  // The band tapers from 0.3 at its first point to 0.1 at its last.
  line->startWidth = 0.3f;
  line->endWidth = 0.1f;
  line->startColor = {0.35f, 0.2f, 0.1f, 1};
  line->endColor = {0.6f, 0.35f, 0.15f, 1};
}

void BuildCanvas() {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  Transform& canvas = canvasObject->transform();

  // The anchor is also the pivot and y points up, so {20, -20} sets the panel's top-left corner 20
  // units right of and 20 below the canvas's top-left corner.
  RectTransform* panel = Widget("Panel", canvas, {0, 1}, {20, -20}, {360, 120});
  panel->gameObject().AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
  RectTransform* title = Widget("Title", panel->transform(), {0.5f, 1}, {0, -10}, {340, 50});
  auto* label = title->gameObject().AddComponent<Text>();
  label->text = "Resortera";
  label->fontSize = 36;
  label->alignment = TextAnchor::kMiddleCenter;
  RectTransform* barBack = Widget("Bar", panel->transform(), {0.5f, 0}, {0, 20}, {300, 24});
  barBack->gameObject().AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
  RectTransform* barFill = Widget("Bar Fill", barBack->transform(), {0, 0}, {0, 0}, {0, 0});
  // Stretches the anchors over the whole bar. With zero offset and size, the fill then takes
  // exactly the bar's rectangle and follows any change to it.
  barFill->SetAnchors({0, 0}, {1, 1});
  auto* fillImage = barFill->gameObject().AddComponent<Image>();
  fillImage->color = {0.95f, 0.75f, 0.1f, 1};
  // Pulse drives fillAmount, which shows only on a filled image.
  fillImage->type = Image::Type::kFilled;
  // Pulse sits on the canvas object and reaches the image through a raw pointer, so the image must
  // live as long as Pulse does.
  canvasObject->AddComponent<Pulse>()->bar = fillImage;

  RectTransform* button = Widget("Button", canvas, {1, 0}, {-20, 20}, {220, 70});
  auto* buttonImage = button->gameObject().AddComponent<Image>();
  buttonImage->color = {0.15f, 0.55f, 0.25f, 1};
  auto* b = button->gameObject().AddComponent<Button>();
  RectTransform* caption = Widget("Caption", button->transform(), {0.5f, 0.5f}, {0, 0}, {220, 70});
  auto* text = caption->gameObject().AddComponent<Text>();
  text->text = "Spin faster";
  text->fontSize = 28;
  text->alignment = TextAnchor::kMiddleCenter;
  // The spinner is looked up by name at each click, so the name must match the one BuildWorld
  // gives it; if none is found, the click does nothing. Each click doubles the speed with no upper
  // limit: 45, 90, 180 and so on.
  b->onClick.AddListener([] {
    if (GameObject* s = GameObject::Find("Spinner 0"))
      s->GetComponent<Spinner>()->degreesPerSecond *= 2;
  });
}
}  // namespace

// Root holds the world objects only; the camera and the canvas stand beside it, so moving or
// destroying root leaves them alone.
void BuildDemoScene() {
  GameObject* root = GameObject::Create("Demo");
  BuildWorld(root->transform());
  BuildCanvas();
}
