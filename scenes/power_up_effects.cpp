// Power-up effects of the gameplay scene as code: the bombs are tanks with the bomb's look.
#include "scenes/power_up_effects.h"

#include <string>

#include "content/fondos_so.h"
#include "content/game_content.h"
#include "content/sequence_names.h"
#include "level_play/canvas_game_manager.h"
#include "level_play/power_up_effects.h"
#include "pieces/tanque_explosivo.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "scenes/piece_templates.h"

void BuildPowerUpEffects(CanvasGameManager& gm, const GameContent* content) {
  GameObject* efectos = GameObject::Create("Efectos habilidades");
  auto* e = efectos->AddComponent<PowerUpEffects>();
  const FondosSo* look =
      content ? content->Secuencia(std::string(sequence_names::kExplosionBomba)) : nullptr;
  for (size_t i = 0; i < e->bombs.size(); ++i) {
    GameObject* bomba = BuildTanque(look);
    bomba->SetName("Bomba");
    bomba->transform().SetParent(&efectos->transform(), true);
    // At rest as TanqueExplosivo leaves a tank after its blast; the component wakes (Awake)
    // when the bomb is first dropped.
    bomba->GetComponent<Rigidbody2D>()->SetKinematic(true);
    bomba->GetComponent<BoxCollider2D>()->SetEnabled(false);
    if (look) bomba->GetComponent<SpriteRenderer>()->sprite = look->spriteDefault;
    bomba->SetActive(false);
    e->bombs[i] = bomba->GetComponent<TanqueExplosivo>();
  }
  e->backdrop = gm.fondo;
  gm.powerUpEffects = e;
}
