// CanvasGameManager: the manager of the gameplay scene. It sets the level up when the scene
// opens, holds the HUD, slingshot, band and projectile references, and offers the shared
// services (sounds, character looks, spawn forwarding, score label) every other component of
// the scene reaches through the static `gm`. The shot cycle, score and result screen, power-ups
// and shop, pause, restart and exit are further operations of the same class.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"
#include "play_shared/level_outcome.h"
#include "play_shared/play_reports.h"

class AudioSource;
struct AudiosSo;
class Button;
class PowerUpEffects;
class GameObject;
class Image;
class LineRenderer;
class ObjectPool;
class ShotTrace;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
struct ContenedorTipoBloques;
struct NivelesSo;
struct Personajes;
// The character look under a second name: inside the manager, the operation that fills the
// character bar is also called Personajes and hides the type.
using PersonajeLook = Personajes;

class CanvasGameManager : public Component {
 public:
  // The manager of the open gameplay scene; written at creation, cleared when it is destroyed.
  static CanvasGameManager* gm;
  // Volume of the background music while a level is played (0..1).
  static constexpr float kMusicVolume = 0.7f;

  // Fields in their authored order. References are filled in by the scene build.
  GameObject* pause = nullptr;             // pause panel
  GameObject* estrellas = nullptr;         // star group of the result screen
  GameObject* perdiste = nullptr;          // lose panel
  GameObject* shop = nullptr;              // in-level shop panel
  GameObject* elasticoEstatico = nullptr;  // resting band; its position is the rest point
  GameObject* honda = nullptr;             // the slingshot
  RectTransform* hud = nullptr;            // main HUD strip (slides vertically)
  RectTransform* hudScore = nullptr;       // HUD score box
  RectTransform* hudScore2 = nullptr;      // result panel
  RectTransform* hudPersonajes = nullptr;  // character-choice bar
  int32_t spawn = 4;         // characters not yet launched; current projectile pelotas[spawn-1]
  int32_t score = 0;         // points of the current attempt
  bool isPickable2 = false;  // the band is being drawn
  Text* coinsTextShop = nullptr;
  Text* coinsTextWinner = nullptr;
  Text* textPuntuacion = nullptr;   // HUD score
  Text* textPuntuacion2 = nullptr;  // result-screen score

 private:
  int32_t enemigosIniciales = 0;   // enemy placements of the current level
  int32_t botonTipoPersonaje = 0;  // 1-based button that loaded the current projectile

 public:
  Transform* enemigos = nullptr;         // enemies container: its children are the live enemies
  std::array<GameObject*, 4> pelotas{};  // projectile objects (each with a Ball)
  std::array<Transform*, 4> posicionElastico{};  // band attachment point per projectile
  LineRenderer* line = nullptr;                  // first band half
  LineRenderer* line2 = nullptr;                 // second band half
  float sizeLine = 0;  // squared pull of the current drag (world units squared)
  std::array<Image*, 4> imagenPersonajes{};    // pictures on the character buttons
  AudioSource* musicFondo = nullptr;           // background music
  AudioSource* audioSource = nullptr;          // one-shot effects and interface sounds
  const AudiosSo* audiosUIyEfectos = nullptr;  // configuration asset
  ObjectPool* objectPooling = nullptr;         // level builder and effect pools
  SpriteRenderer* fondo = nullptr;             // background picture
  SpriteRenderer* suelo = nullptr;             // ground picture

  // Aids and effects the scene adds to the level.
  ShotTrace* shotTrace = nullptr;            // marks of the last shot's flight
  PowerUpEffects* powerUpEffects = nullptr;  // what power-ups 4 and 5 do

 private:
  bool activadorBloquesPuntos = false;  // block points are counted

 public:
  std::vector<GameObject*> spriteShape;         // terrain pieces, oldest first
  int32_t nivell = 1;                           // level offset of this scene (1: the menu's choice)
  std::array<Button*, 5> botonesHabilidades{};  // power-up bar
  std::array<Button*, 5> botonesHabilidadesShop{};  // shop buy buttons
  std::array<Button*, 4> botonesPersonajes{};       // character buttons
  bool activarHabil1 = false;                       // trajectory power-up active in this attempt
  bool activarHabil3 = false;                       // power boost active in this attempt
  std::array<GameObject*, 5> blockHabilShop{};      // lock overlays on the buy buttons
  std::array<GameObject*, 5> blockHabil{};          // lock overlays on the power-up buttons
  Button* botonShop = nullptr;                      // opens the shop
  std::array<Text*, 5> cantidadHabilidades{};       // charge count per power-up button
  Image* expImage = nullptr;                        // experience bar
  Text* nivelText = nullptr;                        // player level label
  GameObject* nivelMax = nullptr;                   // maximum-level badge
  GameObject* Xp = nullptr;                         // experience group (not changed by the game)
  float maxPotencia = 25;                    // launch speed at full pull (world units per second)
  std::array<Button*, 4> botonActivables{};  // action buttons of the result/lose screens
  std::array<RectTransform*, 3> start{};     // star images of the result screen
  std::array<RectTransform*, 6> animacionesCoins{};  // coin icons of the result screen

  // --- Lifecycle ---------------------------------------------------------------------------
  // Creation: registers gm, listens to the pieces' reports (play_reports), applies the scene's
  // level offset, shows the level's background and ground, raises the terrain, parks the
  // slingshot at (-22, -3, 0), resets maxPotencia.
  void Awake() override;
  // Start: HUD slide-in, slingshot slide, score, power-up labels, pools, character bar, frame
  // rate.
  void Start() override;
  // After each frame's update: redraws the band while a drag pulls it.
  void LateUpdate() override;
  // Makes this manager the one the pieces report to and borrow the configuration asset from
  // (done at creation; a scene that keeps its manager inactive calls it itself).
  void ListenToReports();
  // Clears gm when this manager goes, so no component reaches a destroyed manager, and stops
  // listening to the pieces' reports.
  void OnDestroy() override;

  // --- Scene set-up and shared services ----------------------------------------------------
  // Current level asset (niveles[LevelManager::nivel - 1] of the pool's container), looked up
  // afresh; nullptr with an authoring error when out of range or not wired.
  const NivelesSo* NivelActual() const;
  // The current projectile, pelotas[spawn - 1]: the character in the slingshot or the next to
  // go there; nullptr once every character has been launched. With `neededBy`, an operation
  // that cannot act without one, its absence is logged as an authoring error naming it.
  GameObject* CurrentProjectile(const char* neededBy = nullptr) const;
  // The character launched last, pelotas[spawn]; nullptr before the first launch.
  GameObject* LastLaunched() const;
  // Where the attempt stands now: score, enemies and characters left, the current projectile,
  // won, lost. The one place these are worked out for readers outside level play.
  LevelOutcome Outcome() const;
  // Instantiates the current level's terrain template at (0, -20, 0), appends it to
  // spriteShape and raises it to y = 0 over 1.2 s. No template: nothing changes.
  void InstanciarSpriteShape();
  // HUD slide-in without the experience display: hud to (0, -81.51) over 0.5 s after 2.7 s,
  // hudScore x to -128 over 0.5 s.
  void HudAnimacion();
  // The same slide-in; when hud arrives it calls ActualizarNivel.
  void HudAnimacion2();
  // Fills the character-choice bar with the first four entries of the level queue.
  void Personajes();
  // Points both band halves from the current projectile's attachment point to their fork end;
  // start width 0.45 -> 0.25 as sizeLine goes 0 -> 4.
  void UpdateLine();
  // Plays audiosUIyEfectos->audiosEfectos[numero] once on audioSource, at volumen (0..1).
  void AudioEfectos(int32_t numero, float volumen = 1.0f);
  // Plays audiosUIyEfectos->audios[numero] once on audioSource.
  void AudiosUI(int32_t numero);
  // Sets the renderer's sprite to sprites[tipoDeSprite] of the look of queue entry personaje.
  void CambioSprite(SpriteRenderer* spriteRenderer, int32_t personaje, int32_t tipoDeSprite);
  // Forwarders to the effect pools (nothing happens while no pool is wired).
  void SpawnParticulas(Vector3 posicion, Quaternion rotacion, int32_t tipo);
  void SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce);
  void SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int32_t y);
  void SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy);
  void SpawnTrayectoria(Vector3 posicion, bool activar);
  // Enables or disables both band renderers and sets isPickable2 alike.
  void ActivarLineRender(bool activar);
  // Writes score as a plain decimal integer into textPuntuacion.
  void ActualizacionPuntos();

  // --- Shot cycle --------------------------------------------------------------------------
  // Called at the launch that empties the queue: the loss check runs 8 s later.
  void Perdiste();
  // Called by every dying enemy: wins when the enemies container is empty.
  void Ganar();
  // Puts the projectiles, band, bar, panels, action buttons and power-up state back for a new
  // attempt.
  void ReiniciarPelotas();

  // --- Score, stars, coins and result ------------------------------------------------------
  // Enemy award by the number of characters launched so far; pulses the score label.
  void Puntos();
  // The least award of an enemy that dies with `characters` not yet launched (the award adds
  // 0 to 2999 to it): 47000 for the first character down to 7000 for the fourth; -1 before
  // the first launch, when there is none.
  static int32_t EnemyAwardBase(int32_t characters);
  // The award's random spread above its base, what every enemy adds on top of its share, and
  // the block award.
  static constexpr int32_t kAwardSpread = 3000, kAwardPerEnemy = 5000, kBlockAward = 100;
  // Block award of 100 when block points are enabled.
  void PuntosBloques();
  // Opens the result screen (time scale 1 only).
  void BotonSiguiente();
  // Brings the next level in without leaving the scene.
  void SiguienteNivel();
  void Puntuacion();
  // Stars a won attempt earns with `puntos`: 3 from 50000, 2 from 40000, else 1.
  static int32_t Estrellas(int32_t puntos);
  // Coins a won attempt of `estrellas` stars earns: 1, 3 or 6.
  static int32_t Monedas(int32_t estrellas);
  void AnimacionEstrella(int32_t numero);
  void AnimacionesCoins(int32_t numero);
  void GuardadoStart();
  // Stars back to scale 0, coin icons to their places, balance label to scale 1.
  void ResetearHud();

  // --- Character choice, power-ups and shop ------------------------------------------------
  // Loads queue entry tipo - 1 into the current projectile (tipo 1 to 4).
  void BotonesPersonajes(int32_t tipo);
  // Removes the button of the character just launched from the bar.
  void SacarHudPersonajes();
  // Tweens the character-choice bar's anchored y to y over 0.5 s.
  void AnimacionHudPersonaje(float y);
  // Spends a charge of power-up tipo (1 to 5). Power-ups 4 and 5 spend one only when their
  // effect starts (a bomb, a quake: PowerUpEffects).
  void TipoDeHabilidades(int32_t tipo);
  // Enables or disables the power-up bar, the buy buttons and the shop button.
  void ActivarDesactivarBotones(bool a);
  // Buys one charge of power-up tipo (1 to 5).
  void ComprarHabilidades(int32_t tipo);
  void ActualizarCoinsShop();
  // Adds a free charge (test control; saves nothing).
  void AumentoHabilidadesPrueba(int32_t tipo);
  // Shows the maximum-level badge in place of the experience bar.
  void ActualizarNivel();

  // --- Pause, restart and exit -------------------------------------------------------------
  // Pause, restart and exit do nothing while the next level is being brought in: cancelling
  // that change half way would leave the slingshot and the old terrain where they stopped.
  void PauseEntrar();
  void PauseSalir();
  void Reiniciar();
  void Salir();
  // True from SiguienteNivel until its SiguienteNivel2 step has made the new level live.
  bool CambiandoDeNivel() const;

  void DescribeFields(FieldWriter& out) const override;

  // The level container used when no pool is wired (scenes and tests without ObjectPool).
  const ContenedorTipoBloques* nivelesSinPool = nullptr;

 private:
  // The level container: objectPooling's, else nivelesSinPool.
  const ContenedorTipoBloques* Contenedor() const;
  // Look AudiosSo.personajes[k] of queue entry `personaje` of the current level (nullptr with an
  // authoring error when an index is out of range).
  const PersonajeLook* LookOfEntry(int32_t personaje) const;
  // First step of a new attempt: pause, lose panel and result panel go, and the action buttons
  // take their between-attempts state.
  void CerrarPantallas();
  // Puts projectile i back in the slingshot, inactive, with the look and ability of queue entry
  // i, and its character button back in the bar. False when something it needs is missing.
  bool ReiniciarPelota(int32_t i, const NivelesSo& nivel);
  // Pulses the HUD score label to `peak` and back.
  void PulsoPuntuacion(float peak);
  // One report of a piece or the ball: its sound, the points of a block or an enemy, or what
  // the ball asks for.
  void ReadReport(const play_reports::Report& report);
  // What the ball's reports ask for: the band, the preview, looks, bursts, the trace, the
  // ability objects and the launch.
  void ReadBallReport(const play_reports::Report& report);
  // The launch's part of the shot cycle: band off, one character fewer, its button leaves the
  // bar, the launch sound, the trace, and the loss check once none is left.
  void OnLaunched(GameObject* character);
  // What the ball and the camera read of this manager.
  play_reports::SlingshotView MakeSlingshotView() const;
  // After a batch of reports: the win, when an enemy died in it and none is left.
  void AfterReports();
  bool enemyDiedInBatch_ = false;
  // Timed sequences.
  Sequence Ganaste();
  Sequence Perdiste2();
  void Perdiste1();
  Sequence LlamarAudioCoin(int32_t coin);
  Sequence Botones();
  Sequence SiguienteNivel2();
  // Stops every delayed call, tween and timed sequence of the scene (restart, next level,
  // exit), then shows the real balance in the coin labels that cancelled steps would have set.
  void CancelarTodo();

  SequenceId cambioDeNivel_;  // the SiguienteNivel2 of the change of level under way
};
