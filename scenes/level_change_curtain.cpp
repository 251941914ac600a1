#include "scenes/level_change_curtain.h"

#include <algorithm>

#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/level_label.h"
#include "scenes/scene_widgets.h"

void LevelChangeCurtain::LateUpdate() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const bool changing = gm && gm->CambiandoDeNivel();
  if (changing && !changing_) {
    alpha_ = 1;
    if (label) EtiquetaNivel::Mostrar(scene_widgets::Localized(*label), LevelManager::nivel);
    Apply();
  } else if (!changing && alpha_ > 0) {
    alpha_ = std::max(0.0f, alpha_ - Time::unscaledDeltaTime / kFadeSeconds);
    Apply();
  }
  changing_ = changing;
}

void LevelChangeCurtain::Apply() {
  for (Graphic* g : {static_cast<Graphic*>(image), static_cast<Graphic*>(label)}) {
    if (!g) continue;
    Color c = g->color;
    c.a = alpha_;
    g->color = c;
    g->SetEnabled(alpha_ > 0);
  }
  if (image) image->raycastTarget = alpha_ > 0;
}
