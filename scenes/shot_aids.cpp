// Aids of the gameplay scene as code: the last-shot trace and its marks, the first-shot hint.
#include "scenes/shot_aids.h"

#include <string>

#include "level_play/canvas_game_manager.h"
#include "level_play/first_shot_hint.h"
#include "menu/relacion_aspecto.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_widgets.h"
#include "scenes/upright_layout.h"
#include "slingshot/shot_trace.h"

namespace {
// A character flies at most 11.65 s before it is retired: one mark per 0.05 s, and the first.
constexpr int kMarcas = 240;
// Over the terrain and the ground, under the pieces, the slingshot and the character.
constexpr int kOrdenMarcas = 3;
// The hand's picture is 120 x 150 with the fingertip 16 px below its top middle.
constexpr Vector2 kTamanoMano{120, 150};
constexpr Vector2 kPuntaDedo{0.5f, 1 - 16.0f / 150};
// Over the gameplay canvas (0).
constexpr int kOrdenLienzoPista = 10;
}  // namespace

void BuildShotTrace(CanvasGameManager& gm) {
  GameObject* rastro = GameObject::Create("Rastro");
  auto* r = rastro->AddComponent<ShotTrace>();
  auto mark = [rastro](const std::string& name, const char* sprite) {
    GameObject* m = GameObject::Create(name);
    m->transform().SetParent(&rastro->transform(), false);
    auto* sr = m->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingOrder = kOrdenMarcas;
    m->SetActive(false);
    return m;
  };
  r->marks.reserve(kMarcas);
  for (int i = 0; i < kMarcas; ++i) r->marks.push_back(mark("Marca", "slingshot/trace_mark"));
  r->abilityMark = mark("Marca habilidad", "slingshot/trace_ability");
  gm.shotTrace = r;
}

void BuildFirstShotHint() {
  using namespace scene_widgets;
  // The gameplay canvas's reference (upright too), so the hand keeps its size beside the
  // buttons.
  GameObject* lienzo = GameObject::Create("Canvas pista");
  lienzo->AddComponent<RectTransform>();
  auto* canvas = lienzo->AddComponent<Canvas>();
  canvas->sortingOrder = kOrdenLienzoPista;
  auto* scaler = lienzo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;
  ScaleUpright(*scaler);
  lienzo->AddComponent<RelacionAspecto>()->activarMenu = false;
  RectTransform* mano =
      Widget("Mano pista", lienzo->transform(), kBottomLeft, {0, 0}, kTamanoMano, kPuntaDedo);
  Image* imagen = AddImage(mano, "ui/hint_hand");
  imagen->raycastTarget = false;  // taps and drags go to what the hand points at
  imagen->SetEnabled(false);
  auto* pista = mano->gameObject().AddComponent<FirstShotHint>();
  pista->hand = mano;
  pista->handImage = imagen;
  pista->handCanvas = canvas;
}
