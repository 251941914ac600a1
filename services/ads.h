// Ads: the services class. This part holds the player's progress state, which outlives
// levels and scenes as static members, and its load from and save to the save file.
#pragma once

#include <array>
#include <cstdint>

class Ads {
 public:
  // Progress state, read and written directly by the game; every change of coins or
  // cantidad is followed by Guardar().
  static int32_t coins;                    // coins owned
  static std::array<int32_t, 5> cantidad;  // charges of power-up i + 1 at index i
  static int32_t niveles;                  // player level on the experience track
  static int32_t nivel1;                   // experience-track milestone
  static float exp;                        // experience points
  static float requisitoUp;                // experience needed for the next player level

  // Loads the save file into the progress state. Logs the path; with no file logs "Error"
  // and keeps every value; a file that does not decode is logged and changes nothing.
  static void Cargar();

  // Writes the whole progress state to the save file (desbloqueoNiveles true), replacing the
  // old file atomically. A failure is logged; the state and the old file stay as they were.
  static void Guardar();

  // Puts the progress state back to its start-of-game values (tests, a fresh start).
  static void ResetProgressState();
};
