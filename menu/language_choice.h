// The language the game speaks: the player's choice on the settings page, kept in the
// preference store, or else the first of the system's languages the game has a table for
// (Spanish when it has none of them).
#pragma once

#include <string>
#include <vector>

#include "content/text_table.h"

// Preference key of the choice: 0 (absent) follows the system, 1 Spanish, 2 English.
inline constexpr const char* kIdiomaKey = "Idioma";

// The language for a system that prefers `codes` (two-letter codes, most preferred first).
Language LanguageForSystem(const std::vector<std::string>& codes);
// The stored choice, or the system's language when there is none (or it is not one we know).
Language PreferredLanguage();
// Shows the preferred language (the start, and a test's new start).
void UsePreferredLanguage();
// Stores the player's choice and shows it from now on.
void ChooseLanguage(Language language);
// The language after `language` in the settings page's round.
Language NextLanguage(Language language);
