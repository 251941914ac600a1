// Aids of the gameplay scene as code: the last-shot trace and its marks.
#include "scenes/shot_aids.h"

#include <string>

#include "level_play/canvas_game_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "slingshot/rastro_tiro.h"

namespace {
// A character flies at most 11.65 s before it is retired: one mark per 0.05 s, and the first.
constexpr int kMarcas = 240;
// Over the terrain and the ground, under the pieces, the slingshot and the character.
constexpr int kOrdenMarcas = 3;
}  // namespace

void BuildRastroTiro(CanvasGameManager& gm) {
  GameObject* rastro = GameObject::Create("Rastro");
  auto* r = rastro->AddComponent<RastroTiro>();
  auto mark = [rastro](const std::string& name, const char* sprite) {
    GameObject* m = GameObject::Create(name);
    m->transform().SetParent(&rastro->transform(), false);
    auto* sr = m->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingOrder = kOrdenMarcas;
    m->SetActive(false);
    return m;
  };
  r->marcas.reserve(kMarcas);
  for (int i = 0; i < kMarcas; ++i) r->marcas.push_back(mark("Marca", "slingshot/trace_mark"));
  r->marcaHabilidad = mark("Marca habilidad", "slingshot/trace_ability");
  gm.rastroTiro = r;
}
