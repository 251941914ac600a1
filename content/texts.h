// Texts: the tables of shown texts the game runs on and the language in use. The start
// installs every language's table; the settings page switches between them. Labels that show
// a text keep its id and follow the language (scenes/localized_label.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/text_table.h"

struct Texts {
  // Takes the table of a language (replacing one installed before).
  static void Install(Language language, TextTable table);
  // Drops every table (tests); the language in use goes back to Spanish.
  static void Clear();
  // True when that language's table is installed.
  static bool Has(Language language);
  // Shows that language from now on. False (nothing changes) when its table is not installed.
  static bool Use(Language language);
  static Language language();
  // The text in the language in use; without a table, its key (so a missing table shows
  // what is missing rather than nothing).
  static const std::string& Get(TextId id);
  // The text with its places filled in: {0} by args[0], {1} by args[1].
  static std::string Format(TextId id, std::initializer_list<std::string_view> args);
  // Changes with every Install, Clear and Use that changes what is shown, so a label can tell
  // in one comparison that it must write its text again.
  static uint32_t revision();
};

// The text with places {0}, {1}... of `pattern` filled in from args (a place without an
// argument stays as written).
std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args);

// Reads every language's table from dataDir and installs those that read cleanly; the problems
// of the others are appended. True when every table was installed.
bool LoadTextTables(const std::string& dataDir, std::vector<std::string>& problems);
