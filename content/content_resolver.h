// Name -> object lookups used while loading content: sprites, audio clips and templates.
// The game and the checker resolve through the engine's libraries; tests pass their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct AudioClip;
struct Sprite;
struct Template;

struct ContentResolver {
  // Each returns nullptr for a name it cannot give. The sprite and clip lookups may then put
  // the reason in `problem` (e.g. a picture whose header lies); left empty, the name is
  // reported as unknown.
  std::function<const Sprite*(const std::string& name, std::string& problem)> sprite;
  std::function<const AudioClip*(const std::string& name, std::string& problem)> clip;
  std::function<const Template*(const std::string& name)> plantilla;
  // Problems of the sprite library's own settings file (sprites/sprites.json), when the
  // resolver has one; they count as content problems.
  std::function<std::vector<std::string>()> spriteSettingsProblems;
  // Why the font fonts/<file> cannot be used ("" when it opens; "is not there" when it is
  // missing). Unset: fonts are not checked (tests without fonts).
  std::function<std::string(const std::string& file)> font;
};

// Sprites::Get, AudioClips::Get (with their problems), TemplateRegistry::Find,
// Sprites::SettingsProblems and TextFonts::OpenProblem.
ContentResolver EngineResolver();
