// Screen tour: each stop is the player's path to it, written out as taps and drags.
#include "tools/screen_tour/screen_tour.h"

#include <algorithm>

#include "level_play/canvas_game_manager.h"
#include "pieces/enemy.h"
#include "platform/ads/local_ad_service.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_boot.h"
#include "scenes/reward_overlay.h"
#include "services/ads.h"
#include "services/preference_keys.h"
#include "slingshot/ball.h"

namespace screen_tour {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNivelesPorMundo = 42;

int g_level = 1;

void Frame() {
  Engine::RunFrame(kFrame);
}

void OpenScene(const char* name) {
  // A pull left held by an earlier visit would swallow the next press.
  Input::Reset();
  // A video left showing by an earlier visit would cover the new scene.
  if (LocalAdService* ads = RewardOverlay::Service(); ads && ads->IsShowing()) ads->Close();
  Time::timeScale = 1;
  SceneManager::LoadSceneNow(SceneManager::IndexOf(name));
  Frame();
}

bool OpenLevel(std::string& why) {
  Input::Reset();
  Time::timeScale = 1;
  if (!OpenGameplayLevel(g_level) || CanvasGameManager::gm == nullptr)
    return why = "level " + std::to_string(g_level) + " does not open", false;
  Frame();
  RunSeconds(5);
  return true;
}

Vector2 OnScreen(Vector2 world) {
  return Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

// Loads the next character and pulls it straight up: it drops at the slingshot, far from the
// structure, and the shot counts as launched.
bool MissedShot(int button, std::string& why) {
  CanvasGameManager& gm = *CanvasGameManager::gm;
  if (!Tap("Boton personaje " + std::to_string(button), why)) return false;
  RunSeconds(2);  // the camera glides to the slingshot
  GameObject* current = gm.CurrentProjectile();
  if (current == nullptr) {
    why = "no character is left to shoot";
    return false;
  }
  Ball* ball = current->GetComponent<Ball>();
  const Vector2 anchor = ball->anchorPos;
  const int before = gm.Outcome().charactersLeft;
  Input::Press(OnScreen(anchor));
  Frame();
  for (int i = 1; i <= 10; ++i) {
    Input::MoveTo(OnScreen(anchor + Vector2{0, 0.3f * static_cast<float>(i)}));
    Frame();
  }
  Input::Release(OnScreen(anchor + Vector2{0, 3}));
  Frame();
  if (gm.Outcome().charactersLeft != before - 1)
    return why = "the pull did not launch the character", false;
  RunSeconds(2);  // the character bar comes back
  return true;
}

void KillEveryEnemy() {
  // The enemies leave their container as they die; take the list first.
  std::vector<Enemy*> enemies;
  Transform* container = CanvasGameManager::gm->enemigos;
  for (int i = 0; container && i < container->childCount(); ++i)
    if (Enemy* e = container->GetChild(i)->gameObject().GetComponent<Enemy>()) enemies.push_back(e);
  for (Enemy* e : enemies) e->Enemigo();
}
}  // namespace

const std::vector<StopInfo>& Stops() {
  static const std::vector<StopInfo> kStops = {
      {Stop::kTitulo, "title"},     {Stop::kMundos, "worlds"},  {Stop::kNiveles, "levels"},
      {Stop::kAjustes, "settings"}, {Stop::kAnuncio, "reward"}, {Stop::kSalir, "quit"},
      {Stop::kJuego, "play"},       {Stop::kTienda, "shop"},    {Stop::kApuntar, "aim"},
      {Stop::kPausa, "pause"},      {Stop::kGanar, "win"},      {Stop::kResultado, "result"},
      {Stop::kPerdiste, "loss"}};
  return kStops;
}

void SetLevel(int level) {
  g_level = level;
}

int Level() {
  return g_level;
}

bool SameInEveryWorld(Stop stop) {
  return stop == Stop::kTitulo || stop == Stop::kMundos || stop == Stop::kAjustes ||
         stop == Stop::kAnuncio || stop == Stop::kSalir;
}

bool InMenu(Stop stop) {
  return SameInEveryWorld(stop) || stop == Stop::kNiveles;
}

void OpenEveryWorld() {
  // 3, 2, 1 and 0 stars in turn: 567 stars over the 378 levels, past the last world's 560.
  const int scores[4] = {50000, 45000, 10000, 0};
  for (int level = 1; level <= 9 * kNivelesPorMundo; ++level) {
    PlayerPrefs::SetInt(BestScoreKey(kDefaultNivelString, level, kDefaultScoreString),
                        scores[level % 4]);
    PlayerPrefs::SetInt(LevelOpenKey(kDefaultNivelString, level), 1);
  }
}

GameObject* FindActive(const std::string& name) {
  for (const auto& o : World::Get().objects())
    if (!o->IsDestroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void RunSeconds(float seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

bool Tap(const std::string& objectName, std::string& why) {
  GameObject* go = FindActive(objectName);
  const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr) return why = "no widget \"" + objectName + "\" on screen", false;
  UI::Layout();  // a screen shown since the last frame has no layout yet
  const Vector2 at = UI::TapPoint(rt->screenRect());
  const Button* reached = UI::ButtonAt(at);
  if (reached == nullptr || &reached->gameObject() != go)
    return why = "a tap on \"" + objectName + "\" would not reach it", false;
  Input::Press(at);
  Frame();
  Input::Release(at);
  Frame();
  return true;
}

namespace {
// Runs the path to the stop; Visit then checks the screen it should show.
bool Walk(Stop stop, std::string& why) {
  switch (stop) {
    case Stop::kTitulo:
      OpenScene("Menu");
      RunSeconds(3);
      return true;
    case Stop::kMundos:
      if (!Walk(Stop::kTitulo, why) || !Tap("Boton principal", why)) return false;
      RunSeconds(1);
      return true;
    case Stop::kNiveles:
      if (!Walk(Stop::kMundos, why) ||
          !Tap("Mundo " + std::to_string((g_level - 1) / kNivelesPorMundo + 1), why))
        return false;
      RunSeconds(0.5f);
      return true;
    case Stop::kAjustes:
      if (!Walk(Stop::kTitulo, why) || !Tap("Boton musica y sonido", why)) return false;
      RunSeconds(0.5f);
      return true;
    case Stop::kAnuncio:
      if (!Walk(Stop::kTitulo, why) || !Tap("Boton video", why)) return false;
      RunSeconds(1);
      return true;
    case Stop::kSalir:
      if (!Walk(Stop::kTitulo, why) || !Tap("Boton salir", why)) return false;
      RunSeconds(0.5f);
      return true;
    case Stop::kJuego:
      return OpenLevel(why);
    case Stop::kTienda:
      if (!OpenLevel(why) || !Tap("Boton personaje 1", why)) return false;
      RunSeconds(0.5f);
      if (!Tap("Boton tienda", why)) return false;
      RunSeconds(0.5f);
      return true;
    case Stop::kApuntar: {
      // A player who owns a charge of the trajectory preview spends it and pulls.
      Ads::cantidad[0] = std::max(Ads::cantidad[0], 1);
      if (!OpenLevel(why) || !Tap("Boton personaje 1", why)) return false;
      RunSeconds(2);  // the camera glides to the slingshot
      if (!Tap("Habilidad 1", why)) return false;
      const Ball* ball = CanvasGameManager::gm->pelotas[3]->GetComponent<Ball>();
      const Vector2 anchor = ball->anchorPos;
      Input::Press(OnScreen(anchor));
      Frame();
      for (int i = 1; i <= 10; ++i) {
        Input::MoveTo(OnScreen(anchor + Vector2{-0.22f, -0.08f} * static_cast<float>(i)));
        Frame();
      }
      RunSeconds(1.5f);  // held: the character bar slides away, the preview stays up
      return true;
    }
    case Stop::kPausa:
      if (!OpenLevel(why) || !Tap("Boton pausa", why)) return false;
      RunSeconds(0.5f);
      return true;
    case Stop::kGanar:
      // Three characters launched, then the structure falls: one star, five coins unearned.
      if (!OpenLevel(why) || !MissedShot(1, why) || !MissedShot(2, why) || !MissedShot(3, why))
        return false;
      KillEveryEnemy();
      RunSeconds(2);
      return true;
    case Stop::kResultado:
      if (!Walk(Stop::kGanar, why) || !Tap("Boton continuar", why)) return false;
      RunSeconds(3);
      return true;
    case Stop::kPerdiste:
      if (!OpenLevel(why)) return false;
      for (int button = 1; button <= 4; ++button)
        if (!MissedShot(button, why)) return false;
      RunSeconds(9);  // the loss check runs 8 s after the last launch
      return true;
  }
  return why = "unknown stop", false;
}

// The object each stop shows, by name.
const char* Shows(Stop stop) {
  switch (stop) {
    case Stop::kTitulo:
      return "Principal";
    case Stop::kMundos:
      return "Mundos";
    case Stop::kNiveles:
      return "Niveles";
    case Stop::kAjustes:
      return "Ajustes";
    case Stop::kAnuncio:
      return "Anuncio";
    case Stop::kSalir:
      return "Pregunta salir";
    case Stop::kJuego:
      return "Hud";
    case Stop::kTienda:
      return "Tienda";
    case Stop::kApuntar:
      return "Trayectoria";
    case Stop::kPausa:
      return "Pausa";
    case Stop::kGanar:
      return "Boton continuar";
    case Stop::kResultado:
      return "Hud resultado";
    case Stop::kPerdiste:
      return "Perdiste";
  }
  return "";
}
}  // namespace

bool Visit(Stop stop, std::string& why) {
  if (!Walk(stop, why)) return false;
  if (FindActive(Shows(stop)) == nullptr)
    return why = std::string("\"") + Shows(stop) + "\" is not on screen", false;
  return true;
}

}  // namespace screen_tour
