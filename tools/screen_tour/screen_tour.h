// Screen tour: brings the real game, on its own content, to each screen a player meets (the
// menu pages, the reward video, play, shop, pause, win, result and loss) by pointer input
// alone, as a player would, so that tools and tests look at the same screens. A tap that would
// not reach its button (hidden, dimmed or covered) stops the tour with the reason.
//
// The caller sets the game up first (screen size, content, scenes, data folder), as the game's
// start does; each visit starts its scene afresh.
#pragma once

#include <string>
#include <vector>

class GameObject;

namespace screen_tour {

enum class Stop {
  kTitulo,     // title page, after its entrance
  kMundos,     // world page
  kNiveles,    // the level page of the tour level's world
  kAjustes,    // the settings: volumes and language
  kAnuncio,    // the reward video over the title page
  kSalir,      // the question before quitting, over the title page
  kJuego,      // the tour's level (1 unless set), 5 s after it opens
  kTienda,     // the shop, with a character loaded
  kApuntar,    // aiming with the trajectory power-up: the dots of the preview, pull held
  kPausa,      // the pause dialog
  kGanar,      // the win buttons, the last enemy gone after three shots
  kResultado,  // the result panel with its stars and coins
  kPerdiste,   // the lose panel after four missed shots
};

struct StopInfo {
  Stop stop;
  const char* name;  // file-name friendly
};
// Every stop, in tour order.
const std::vector<StopInfo>& Stops();

// The level the tour's level stops open (1 until set), and the world whose page the level-page
// stop shows (the level's world).
void SetLevel(int level);
int Level();

// True for the stops that look the same whatever the tour's level (the title, the world page,
// the settings, the reward video, the quit question).
bool SameInEveryWorld(Stop stop);
// True for the stops of the menu scene (the others are in a level).
bool InMenu(Stop stop);
// Writes progress that opens every world and every level, with best scores of three, two, one
// and no stars in turn, so the level pages show every kind of tile.
void OpenEveryWorld();

// Runs the game to the stop from a fresh start of its scene. False, with the reason in why,
// when a step cannot be done as a player would do it.
bool Visit(Stop stop, std::string& why);

// A tap (press, one frame, release, one frame) at the centre of the named active widget. False
// when the widget is missing or a click there would not reach its button.
bool Tap(const std::string& objectName, std::string& why);
// The first active object of that name in the scene, or nullptr.
GameObject* FindActive(const std::string& name);
// Runs frames of 1/60 s for that many seconds of real time.
void RunSeconds(float seconds);

}  // namespace screen_tour
