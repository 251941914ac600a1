// Name -> object lookups used while loading content: sprites, audio clips and templates.
// The game resolves through the engine's libraries; tests and the checker pass their own.
#pragma once

#include <functional>
#include <string>

struct AudioClip;
struct Sprite;
struct Template;

struct ContentResolver {
  // Each returns nullptr for a name it does not know ("missing").
  std::function<const Sprite*(const std::string& name)> sprite;
  std::function<const AudioClip*(const std::string& name)> clip;
  std::function<const Template*(const std::string& name)> plantilla;
};

// Sprites::Get, AudioClips::Get and TemplateRegistry::Find.
ContentResolver EngineResolver();
