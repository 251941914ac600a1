// CanvasGameManager: pause, restart and exit.
#include <string>

#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play_shared/play_state.h"
#include "services/ads.h"
#include "slingshot/camara.h"
#include "slingshot/shot_trace.h"

// Freezes and resumes the level by switching the HUD objects and the global time scale together,
// and restarts or leaves it after stopping every delayed call, tween and timed sequence here.
// Anything that should keep running must be started after this call. Pausing, restarting and
// leaving are refused while a level change runs.
void CanvasGameManager::CancelarTodo() {
  DelayedCalls::CancelInvoke(*this);
  Tweens::PauseAll();
  Tweens::KillAll(false);
  TimedSequences::StopAll();
  // The result screen writes the new balance into its labels in later steps; whatever of
  // them was cancelled, the labels show the balance there is.
  ActualizarCoinsShop();
  if (coinsTextWinner) coinsTextWinner->text = std::to_string(Ads::coins);
}

bool CanvasGameManager::CambiandoDeNivel() const {
  return TimedSequences::IsRunning(cambioDeNivel_);
}

void CanvasGameManager::PauseEntrar() {
  // PauseSalir sets the time scale to 1, so a pause taken during the level change would lift the
  // play lock before SiguienteNivel2 does.
  if (CambiandoDeNivel()) return;
  if (pause) pause->SetActive(true);
  if (botonActivables[1]) botonActivables[1]->gameObject().SetActive(false);
  if (hud) hud->gameObject().SetActive(false);
  if (hudScore) hudScore->gameObject().SetActive(false);
  if (hudPersonajes) hudPersonajes->gameObject().SetActive(false);
  if (botonActivables[2]) botonActivables[2]->gameObject().SetActive(false);
  if (botonActivables[3]) botonActivables[3]->gameObject().SetActive(false);
  Time::timeScale = play_state::kPausa;
}

void CanvasGameManager::PauseSalir() {
  if (pause) pause->SetActive(false);
  if (hud) hud->gameObject().SetActive(true);
  if (hudScore) hudScore->gameObject().SetActive(true);
  if (hudPersonajes) hudPersonajes->gameObject().SetActive(true);
  // Starts at 1 because PauseEntrar leaves button 0 as it is.
  for (size_t i = 1; i <= 3; ++i)
    if (botonActivables[i]) botonActivables[i]->gameObject().SetActive(true);
  Time::timeScale = play_state::kEnJuego;
}

void CanvasGameManager::Reiniciar() {
  // CancelarTodo would also stop SiguienteNivel2, which still has to drop the old spriteShape
  // entry and lift the play lock.
  if (CambiandoDeNivel()) return;
  Time::timeScale = play_state::kEnJuego;
  CancelarTodo();
  HudAnimacion();
  score = 0;
  ActualizacionPuntos();
  ReiniciarPelotas();
  if (objectPooling) objectPooling->ResetearTodos();
}

void CanvasGameManager::Salir() {
  if (CambiandoDeNivel()) return;
  if (Camara::camara) Camara::camara->FollowProjectile(false);
  CancelarTodo();
  if (shotTrace) shotTrace->Clear();
  if (musicFondo) musicFondo->SetVolume(1);
  Time::timeScale = play_state::kEnJuego;
  LevelManager::nivel = 0;
  SceneManager::LoadScene("Menu");
}
