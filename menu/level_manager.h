// LevelManager: the menu controller. When the menu starts it counts the stars of each world
// from the stored best scores, animates the title and main buttons in, shows the coins and
// applies the stored volumes; half a second later it opens the worlds the star total allows.
// A world's page shows its level buttons, open or locked and dressed by their stars; an open
// one stores the chosen level in `nivel` and loads the gameplay scene (the next build index).
// The public handlers are bound to the menu's controls by the scene.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/component.h"

class AudioSource;
struct AudiosSo;
class Button;
class Image;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
struct ContenedorTipoBloques;
struct FondosSo;
class GameObject;

class LevelManager : public Component {
 public:
  static constexpr int kMundos = 9;            // worlds
  static constexpr int kNivelesPorMundo = 42;  // levels per world (also the level buttons)
  static constexpr int kEstrellasPorMundo = kNivelesPorMundo * 3;
  static constexpr int kEstrellasPorMundoAbierto = 70;  // world k opens at 70 * k stars
  static constexpr float kVolumenSilencio = -60.0f;     // slider minimum, shown as muted (dB)

  // Star label of each world: its star count followed by "/126".
  std::array<Text*, kMundos> cantidadStars{};
  // Shown once the world is open.
  std::array<GameObject*, kMundos> startsText{};
  // The world buttons; authored not interactable, made interactable when the world opens.
  std::array<Button*, kMundos> blockButton{};
  // Shown while the world is locked.
  std::array<GameObject*, kMundos> starts{};

  // Level number of the level to play, 1 to 378; 1 at the start of the game, never saved,
  // 0 after leaving a level for the menu.
  static int32_t nivel;
  // A level that could not be opened from a level (its next-level button), for the menu to
  // tell when it starts; 0 when there is none.
  static int32_t refusedLevel;
  // Tells the player that level `level` cannot be opened (its file cannot be played).
  std::function<void(int32_t level)> onLevelRefused;

  // The level buttons of a world's page: each has a Button, its Image and a child Text.
  std::vector<GameObject*> botones;
  // Plays the menu's sounds.
  AudioSource* audioSource = nullptr;
  // Configuration asset: audios, spritesBotones, fondos, nivelString, scoreString.
  const AudiosSo* contenedorInformacion = nullptr;
  // The levels that exist: a level button past their count stays locked and never loads.
  const ContenedorTipoBloques* niveles = nullptr;
  // Sprite of the scrolling background (its first tile).
  SpriteRenderer* scroller = nullptr;
  Text* coinsText = nullptr;
  RectTransform* botonPrincipal = nullptr;  // the main button (with an Image)
  RectTransform* salir = nullptr;           // the quit button
  RectTransform* musicaYsonido = nullptr;   // the volume settings button
  RectTransform* titulo = nullptr;
  // Volumes in decibels; the scene calls ActivadorMusica / ActivadorSonidoEfectos on change.
  // They drive the engine's mixer parameters "MusicaVol" and "SonidosEfectos".
  Slider* sliderMusica = nullptr;
  Slider* sliderSonidos = nullptr;
  Image* imageMusica = nullptr;
  Image* imageSonido = nullptr;
  // Icons in fondos: [0] music on, [1] music muted, [2] effects on, [3] effects muted.
  const FondosSo* spritesSonidos = nullptr;

  // Stars, start animations, coins, then the stored volumes; from now on a rewarded video's
  // coins reach the menu's coin label (Ads::onCoinsChanged).
  void Start() override;
  void DescribeFields(FieldWriter& w) const override;

  // Writes Ads::coins into coinsText.
  void ActualizarCoins();
  // Chooses the world page that starts after `numero` levels (42 x world index).
  void BotonMisiones(int32_t numero);
  // Fills the level buttons for the page chosen by BotonMisiones.
  void Botones();
  // Shows the background of world `mision` (1 to 9) on the scroller.
  void MenuMisiones(int32_t mision);
  // Plays menu sound `numero` of contenedorInformacion.audios, cutting off the previous one.
  void SonidoAtrasYSonidoClick(int32_t numero);
  // Quits the game.
  void BotoneSalir();
  // Asks the services singleton to show a rewarded video.
  void BotonReward();
  // Music slider changed: mixer "MusicaVol", then GuardarVolumenMusica.
  void ActivadorMusica();
  // Effects slider changed: mixer "SonidosEfectos", then GuardarVolumenSonidos.
  void ActivadorSonidoEfectos();
  // Stores the music slider's value as "Musica" and shows the music icon (muted at -60).
  void GuardarVolumenMusica();
  // Stores the effects slider's value as "Sonidos" and shows the effects icon (muted at -60).
  void GuardarVolumenSonidos();
  // The speaker icons: a tap mutes that group (its slider goes to -60) or, when it is muted,
  // brings back the volume it had before (0 dB when it never had another). The volume before
  // muting is kept in the preference store, so it comes back after a restart too.
  void ToggleMusicMute();
  void ToggleEffectsMute();

  // Stars of all worlds together, counted at start (tests, state dumps).
  int32_t estrellasTotales() const { return startTotal; }

 private:
  void CargarEstrellas();
  void AnimacionesMenu();
  void CargarOtrosMapas();
  // Loads level `numero` + 1 in the gameplay scene; a level the content lacks is logged and
  // nothing happens, and one whose file cannot be played (read and checked on its first
  // opening) is logged and told through onLevelRefused.
  void CargarNivel(int32_t numero);
  // Levels the content holds.
  int32_t NivelesExistentes() const;
  // Stores a volume slider's value under the preference key and shows its icon: fondos entry
  // iconoSonando of spritesSonidos, or the muted one after it at the slider's minimum.
  // Also keeps the group's last audible volume in `audible`, stored under `claveAntes` once the
  // group is muted.
  void GuardarVolumen(const Slider* slider, const char* clave, Image* icono, int32_t iconoSonando,
                      float& audible, const char* claveAntes);
  // Mutes the slider, or brings back `audible` when it is muted.
  static void ToggleMute(Slider* slider, float audible);
  // What `audible` should start as, for a group stored at `volumen`.
  static float AudibleAtStart(float volumen, const char* clave);

  // Last volume above the mute of each group (dB), for the speaker icons to bring back.
  float audibleMusica_ = 0;
  float audibleSonidos_ = 0;

  int32_t startCount = 0;
  int32_t startTotal = 0;
  int32_t num = 0;
  // Level index each level button loads (-1 until its click action is bound): one action
  // per button, bound on the first page and pointed at the page shown by every later one.
  std::vector<int32_t> nivelBoton;
};
