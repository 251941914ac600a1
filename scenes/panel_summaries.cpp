#include "scenes/panel_summaries.h"

#include <string>

#include "content/audios_so.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/scene_widgets.h"
#include "services/ads.h"
#include "services/preference_keys.h"

using scene_widgets::Localized;

void ResultSummary::OnEnable() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm || !earned) return;
  // The result screen pays from the score it opens with, as this does.
  const int32_t coins = CanvasGameManager::Monedas(CanvasGameManager::Estrellas(gm->score));
  Localized(*earned).Show(TextId::kCoinsEarned, std::to_string(coins));
}

void LoseSummary::OnEnable() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm || !gm->enemigos || !enemies) return;
  const int n = gm->enemigos->childCount();
  if (n == 1)
    Localized(*enemies).Show(TextId::kEnemyLeft);
  else
    Localized(*enemies).Show(TextId::kEnemiesLeft, std::to_string(n));
}

void ShopCharges::LateUpdate() {
  for (size_t i = 0; i < owned.size(); ++i) {
    if (!owned[i] || shown_[i] == Ads::cantidad[i]) continue;
    shown_[i] = Ads::cantidad[i];
    Localized(*owned[i]).Show(TextId::kChargesOwned, std::to_string(shown_[i]));
  }
}

void BestBadge::LateUpdate() {
  if (!look) return;
  if (level_ != LevelManager::nivel && LevelManager::nivel >= 1) {
    level_ = LevelManager::nivel;
    const CanvasGameManager* gm = CanvasGameManager::gm;
    const AudiosSo* config = gm ? gm->audiosUIyEfectos : nullptr;
    key_ = BestScoreKey(config ? config->nivelString : std::string(kDefaultNivelString), level_,
                        config ? config->scoreString : std::string(kDefaultScoreString));
  }
  // The best score is written when a result screen opens: it is read again every frame, a
  // lookup without allocation.
  const bool shown = !key_.empty() && CanvasGameManager::Estrellas(PlayerPrefs::GetInt(key_)) == 3;
  if (look->activeSelf() != shown) look->SetActive(shown);
}
