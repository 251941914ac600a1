#include "scenes/demo_scene.h"

#include "platform/game_object.h"
#include "platform/time.h"

namespace {
class Spinner : public Component {
 public:
  float degreesPerSecond = 90;
  void Update() override {
    transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * Time::deltaTime);
  }
};
}  // namespace

void BuildDemoScene() {
  GameObject* root = GameObject::Create("Demo");
  for (int i = 0; i < 3; ++i) {
    GameObject* child = GameObject::Create("Spinner " + std::to_string(i));
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), 0, 0});
    child->AddComponent<Spinner>()->degreesPerSecond = 45.0f * static_cast<float>(i + 1);
  }
}
