// Shown texts by language: every text the game shows has a key here, and each language has a
// table of them, data/strings_<code>.json:
//   {"texts": {"pausa": "Pausa", "nivel": "Nivel {0}-{1}", ...}}
// A text may hold numbered places, {0} and {1}, that the game fills in (a level's number, a
// count). A table is refused when it lacks a key the game uses, names a key the game does not
// know (a misspelt key would otherwise be dropped silently), or a text lacks one of the places
// its key fills in or has one more (the number would be lost or shown as "{1}").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Language : uint8_t { kSpanish, kEnglish };
inline constexpr std::array<Language, 2> kLanguages{Language::kSpanish, Language::kEnglish};
// "es", "en": the language's ISO 639-1 code, also the table's file-name part.
std::string_view LanguageCode(Language language);

// X(id, key, places): the texts the game shows.
#define RESORTERA_TEXTS(X)                            \
  /* Menu */                                          \
  X(kWorldsTitle, "mundos", 0)                        \
  X(kWorldName, "mundo", 1)                           \
  X(kSettingsTitle, "ajustes", 0)                     \
  X(kMusic, "musica", 0)                              \
  X(kEffects, "sonidos", 0)                           \
  X(kLanguageLabel, "idioma", 0)                      \
  X(kLanguageName, "nombre_idioma", 0)                \
  X(kQuitQuestion, "pregunta_salir", 0)               \
  X(kYes, "si", 0)                                    \
  X(kNo, "no", 0)                                     \
  X(kRewardVideo, "video_recompensa", 1)              \
  X(kHintLevelLocked, "pista_nivel_cerrado", 0)       \
  X(kHintWorldLocked, "pista_mundo_cerrado", 1)       \
  X(kLevelUnplayable, "nivel_danado", 1)              \
  /* Level play */                                    \
  X(kLevelLabel, "nivel", 2)                          \
  X(kPlayerLevel, "nivel_jugador", 1)                 \
  X(kBestBadge, "insignia_maximo", 0)                 \
  X(kPauseTitle, "pausa", 0)                          \
  X(kResume, "seguir", 0)                             \
  X(kRestart, "reiniciar", 0)                         \
  X(kMenu, "menu", 0)                                 \
  X(kShopTitle, "tienda", 0)                          \
  X(kPowerUpName1, "habilidad_1", 0)                  \
  X(kPowerUpName2, "habilidad_2", 0)                  \
  X(kPowerUpName3, "habilidad_3", 0)                  \
  X(kPowerUpName4, "habilidad_4", 0)                  \
  X(kPowerUpName5, "habilidad_5", 0)                  \
  X(kPowerUpInfo1, "habilidad_1_efecto", 0)           \
  X(kPowerUpInfo2, "habilidad_2_efecto", 0)           \
  X(kPowerUpInfo3, "habilidad_3_efecto", 0)           \
  X(kPowerUpInfo4, "habilidad_4_efecto", 0)           \
  X(kPowerUpInfo5, "habilidad_5_efecto", 0)           \
  X(kChargesOwned, "cargas", 1)                       \
  X(kResultTitle, "nivel_superado", 0)                \
  X(kResultScore, "puntos", 0)                        \
  X(kCoinsEarned, "monedas_ganadas", 1)               \
  X(kLoseTitle, "sin_personajes", 0)                  \
  X(kEnemyLeft, "queda_enemigo", 0)                   \
  X(kEnemiesLeft, "quedan_enemigos", 1)               \
  X(kLoseAdvice, "perdiste_consejo", 0)               \
  X(kHintPickCharacter, "pista_elige_personaje", 0)   \
  X(kHintNoCharactersLeft, "pista_sin_personajes", 0) \
  X(kHintNoCharges, "pista_sin_cargas", 0)            \
  X(kHintInEffect, "pista_ya_activo", 0)              \
  X(kHintOneMoreCoin, "pista_falta_moneda", 0)        \
  X(kHintMoreCoins, "pista_faltan_monedas", 1)        \
  /* Notices about the saved progress */              \
  X(kNoticeUnreadable, "aviso_progreso_ilegible", 0)  \
  X(kNoticeRestored, "aviso_progreso_recuperado", 0)  \
  X(kNoticeKeptAside, "aviso_progreso_apartado", 0)   \
  X(kNoticeNotSaved, "aviso_progreso_no_guardado", 0) \
  X(kNoticeInUse, "aviso_progreso_en_uso", 0)

enum class TextId : uint16_t {
#define RESORTERA_TEXT_ID(id, key, places) id,
  RESORTERA_TEXTS(RESORTERA_TEXT_ID)
#undef RESORTERA_TEXT_ID
      kCount
};
inline constexpr size_t kTextCount = static_cast<size_t>(TextId::kCount);

// The key of a text in the tables, e.g. "pausa".
std::string_view TextKey(TextId id);
// How many numbered places ({0}, {1}) the game fills in that text.
int TextPlaces(TextId id);

struct TextTable {
  std::array<std::string, kTextCount> texts;
  const std::string& operator[](TextId id) const { return texts[static_cast<size_t>(id)]; }
};

// The table's file name under the data folder, "strings_es.json".
std::string TextTableFile(Language language);
// Reads one table from dataDir; every problem is appended as
// "strings_en.json: texts.pausa: missing". True when the table is complete and sound.
bool ReadTextTable(const std::string& dataDir, Language language, TextTable& table,
                   std::vector<std::string>& problems);
// Reads a table from text already in memory (tests): `name` is used in the messages.
bool ParseTextTable(const std::string& name, const std::string& json, TextTable& table,
                    std::vector<std::string>& problems);
// The problems of every language's table under dataDir (the content checker's rule).
std::vector<std::string> TextTableProblems(const std::string& dataDir);
