// The language: the system's first language the game speaks, unless the player chose one on
// the settings page; the choice is kept and every label follows it at once.
#include <gtest/gtest.h>

#include "content/texts.h"
#include "menu/language_choice.h"
#include "platform/ui/text.h"
#include "tests/menu/menu_test_support.h"

namespace {
using menu_test::MenuTest;

TEST(LanguageChoice, TheSystemsFirstLanguageWithATableWins) {
  struct Case {
    std::vector<std::string> system;
    Language chosen;
  };
  for (const Case& c :
       {Case{{"en"}, Language::kEnglish}, Case{{"es"}, Language::kSpanish},
        Case{{"fr", "en", "es"}, Language::kEnglish}, Case{{"pt", "es", "en"}, Language::kSpanish},
        Case{{"de"}, Language::kSpanish}, Case{{}, Language::kSpanish}}) {
    SCOPED_TRACE(c.system.empty() ? "(none)" : c.system.front());
    EXPECT_EQ(LanguageForSystem(c.system), c.chosen);
  }
}

class LanguageSetting : public MenuTest {
 protected:
  static std::string TextOf(const std::string& label, const std::string& under) {
    GameObject* go = FindBelow(label, FindBelow(under));
    return go ? go->GetComponent<Text>()->text : "(no " + label + ")";
  }
};

TEST_F(LanguageSetting, TheButtonSwitchesEveryLabelAndTheChoiceIsKept) {
  OpenMenuSettled();
  Tap("Boton musica y sonido");
  EXPECT_EQ(TextOf("Titulo", "Ajustes"), "Ajustes");
  EXPECT_EQ(TextOf("Texto", "Boton idioma"), "Español");

  Tap("Boton idioma");
  EXPECT_EQ(PlayerPrefs::GetInt(kIdiomaKey), 2);
  EXPECT_EQ(TextOf("Titulo", "Ajustes"), "Settings");
  EXPECT_EQ(TextOf("Texto", "Boton idioma"), "English");
  EXPECT_EQ(TextOf("Nombre", "Ajustes"), "Music");
  // A page built before the change, not shown yet, speaks English once it shows.
  ShowScreen("Mundos");
  Step(1);
  EXPECT_EQ(TextOf("Titulo", "Mundos"), "Worlds");
  EXPECT_EQ(TextOf("Nombre", "Mundo 3"), "World 3");

  // A new start keeps the choice, whatever the system speaks.
  PlayerPrefs::Reload();
  Texts::Use(Language::kSpanish);
  UsePreferredLanguage();
  EXPECT_EQ(Texts::language(), Language::kEnglish);
  OpenMenuSettled();
  Tap("Boton musica y sonido");
  EXPECT_EQ(TextOf("Titulo", "Ajustes"), "Settings");
  Tap("Boton idioma");
  EXPECT_EQ(TextOf("Titulo", "Ajustes"), "Ajustes");
  EXPECT_EQ(PlayerPrefs::GetInt(kIdiomaKey), 1);
}
}  // namespace
