#include "menu/language_choice.h"

#include "content/texts.h"
#include "platform/core/system_languages.h"
#include "platform/storage/player_prefs.h"

namespace {
// Stored values; 0 is the store's answer for a missing key.
constexpr int kSystem = 0;

int Stored(Language language) {
  return static_cast<int>(language) + 1;
}
}  // namespace

Language LanguageForSystem(const std::vector<std::string>& codes) {
  for (const std::string& code : codes)
    for (Language language : kLanguages)
      if (code == LanguageCode(language)) return language;
  return Language::kSpanish;
}

Language PreferredLanguage() {
  const int stored = PlayerPrefs::GetInt(kIdiomaKey, kSystem);
  for (Language language : kLanguages)
    if (stored == Stored(language)) return language;
  return LanguageForSystem(SystemLanguages());
}

void UsePreferredLanguage() {
  Texts::Use(PreferredLanguage());
}

void ChooseLanguage(Language language) {
  PlayerPrefs::SetInt(kIdiomaKey, Stored(language));
  Texts::Use(language);
}

Language NextLanguage(Language language) {
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return kLanguages[(i + 1) % kLanguages.size()];
  return kLanguages[0];
}
