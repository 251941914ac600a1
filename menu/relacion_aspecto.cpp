// RelacionAspecto: the aspect ratio is cut to two decimals and compared exactly with the
// ratios the layouts were tuned for; any other shape scales by width.
#include "menu/relacion_aspecto.h"

#include <array>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace {
struct KnownRatio {
  float r;
  float menu;  // match weight on the menu canvas
  float game;  // match weight on the gameplay canvas
};
constexpr std::array<KnownRatio, 6> kRatios = {{{1.6f, 0.5f, 0.0f},
                                                {1.66f, 0.8f, 0.0f},
                                                {2.0f, 0.0f, 1.0f},
                                                {2.05f, 0.3f, 1.0f},
                                                {2.11f, 0.3f, 1.0f},
                                                {2.16f, 0.3f, 1.0f}}};

// The camera's aspect truncated to hundredths in single precision (1.7777 -> 1.77), logged.
float CutRatio() {
  const Camera* camera = Camera::main();
  const float a = camera ? camera->aspect() : 0.0f;
  const int n = static_cast<int>(a * 100.0f);
  const float r = static_cast<float>(n) / 100.0f;
  LogInfo("%g", r);
  return r;
}

const KnownRatio* Find(float r) {
  for (const KnownRatio& k : kRatios)
    if (r == k.r) return &k;
  return nullptr;
}

// The match weight of one canvas kind for this screen; 0 for a ratio not in the table.
float WeightFor(float KnownRatio::*canvas) {
  const KnownRatio* k = Find(CutRatio());
  return k ? k->*canvas : 0.0f;
}
}  // namespace

void RelacionAspecto::Start() {
  if (activarMenu)
    ActualizarResolucionMenu();
  else
    ActualizarResolucionGame();
}

void RelacionAspecto::ActualizarResolucionMenu() {
  AddRatios(WeightFor(&KnownRatio::menu));
}

void RelacionAspecto::ActualizarResolucionGame() {
  AddRatios(WeightFor(&KnownRatio::game));
}

void RelacionAspecto::AddRatios(float m) {
  if (auto* scaler = gameObject().GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = m;
}

void RelacionAspecto::DescribeFields(FieldWriter& w) const {
  w.Bool("activarMenu", activarMenu);
}
