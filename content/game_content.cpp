// GameContent lookups and the installed instance.
#include "content/game_content.h"

namespace {
// Function-local static, created empty on first use, so Get gives nullptr until Install fills it.
std::unique_ptr<GameContent>& Installed() {
  static std::unique_ptr<GameContent> content;
  return content;
}
}  // namespace

const FondosSo* GameContent::Secuencia(const std::string& name) const {
  auto it = secuencias.find(name);
  return it == secuencias.end() ? nullptr : it->second.get();
}

// The move assignment destroys any previous content, so pointers obtained earlier through Get
// dangle.
void Content::Install(std::unique_ptr<GameContent> content) {
  Installed() = std::move(content);
}

const GameContent* Content::Get() {
  return Installed().get();
}
