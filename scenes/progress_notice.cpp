// ProgressNotice: an engine system that makes the notice's widgets when a problem is reported,
// again after a scene change while its time lasts, and removes them when the time is up.
#include "scenes/progress_notice.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/scene_widgets.h"
#include "scenes/upright_layout.h"

namespace progress_notice {
namespace {

using namespace scene_widgets;

constexpr int kSortingOrder = 200;  // above every page and the rewarded video's cover

GameObject* Build(TextId text) {
  GameObject* root = GameObject::Create(kObjectName);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::kExpand;
  // Laid out 1080 wide on an upright screen, as the pages and the level are.
  ScaleUpright(*scaler);
  // Low in the middle: clear of the title and the coins, over the ground (upright, over the
  // row of buttons at the foot); it takes no click, so whatever lies under it still works. The
  // text is as big as the smallest of the game's and wraps: two lines at most, three upright.
  RectTransform* band = Widget("Fondo", root->transform(), kBottom, {0, 50}, {1500, 124}, kBottom);
  PlaceUpright(*band, {0, 230}, {1040, 172});
  AddImage(band, nullptr, {0.08f, 0.05f, 0.12f, 0.88f})->raycastTarget = false;
  Text* label = Label("Texto", band->transform(), kCenter, {0, 0}, {1460, 110}, 40, "");
  PlaceUpright(*label->rectTransform(), {0, 0}, {1000, 158});
  label->wrap = true;
  Localized(*label).Show(text);
  return root;
}

class NoticeSystem final : public EngineSystem {
 public:
  void BeginFrame() override {
    const ProgressProblemReport latest = LatestProgressProblem();
    if (latest.serial != seenSerial_) {
      seenSerial_ = latest.serial;
      text_ = TextOf(latest.problem);
      until_ = Time::unscaledTime + kShowSeconds;
      Remove();  // a new problem replaces the one shown
    }
    if (text_ == TextId::kCount) return;
    if (Time::unscaledTime >= until_) {
      Remove();
      text_ = TextId::kCount;
      return;
    }
    // Made again after a scene change took it, while its time lasts.
    if (!shown_.IsAlive()) shown_ = Build(text_)->handle();
  }
  void Reset() override {
    // A new run: what was reported before it has been shown or belongs to another run.
    seenSerial_ = LatestProgressProblem().serial;
    text_ = TextId::kCount;
    shown_ = {};
  }

 private:
  void Remove() {
    if (GameObject* shown = shown_.Get()) GameObject::Destroy(shown);
    shown_ = {};
  }
  int seenSerial_ = 0;
  TextId text_ = TextId::kCount;  // kCount: nothing to show
  double until_ = 0;
  ObjectHandle shown_;
};
NoticeSystem g_system;

}  // namespace

TextId TextOf(ProgressProblem problem) {
  switch (problem) {
    case ProgressProblem::kNone:
      return TextId::kCount;
    case ProgressProblem::kUnreadable:
      return TextId::kNoticeUnreadable;
    case ProgressProblem::kRestored:
      return TextId::kNoticeRestored;
    case ProgressProblem::kKeptAside:
      return TextId::kNoticeKeptAside;
    case ProgressProblem::kNotSaved:
      return TextId::kNoticeNotSaved;
    case ProgressProblem::kInUseElsewhere:
      return TextId::kNoticeInUse;
  }
  return TextId::kCount;
}

void Install() {
  Engine::AddSystem(&g_system);
}

}  // namespace progress_notice
