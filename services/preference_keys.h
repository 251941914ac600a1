// Keys of the preference store: best scores, open levels, the two volumes and the end of the
// first-shot hint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Default key parts (the configuration asset may name others).
inline constexpr std::string_view kDefaultNivelString = "Niveles";
inline constexpr std::string_view kDefaultScoreString = "scorestart";

// Float keys of the music and sound-effects volumes, in decibels.
inline constexpr const char* kMusicaKey = "Musica";
inline constexpr const char* kSonidosKey = "Sonidos";

// Integer key: 1 once the player has launched a first character (the first-shot hint is over).
inline constexpr const char* kFirstShotHintKey = "PistaPrimerTiro";

// Best-score key of a level: nivelString + decimal level + scoreString ("Niveles12scorestart").
std::string BestScoreKey(std::string_view nivelString, int32_t level, std::string_view scoreString);

// Open-level key of a level: nivelString + decimal level ("Niveles12"); 1 when open.
std::string LevelOpenKey(std::string_view nivelString, int32_t level);
