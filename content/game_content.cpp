// GameContent lookups and the installed instance.
#include "content/game_content.h"

#include "content/content_loader.h"
#include "platform/core/log.h"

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

std::vector<std::string> Content::OpenLevel(int number) {
  if (!Installed()) return {"level " + std::to_string(number) + ": no content is loaded"};
  return ::OpenLevel(*Installed(), number);
}

bool Content::OpenPlayableLevel(int number) {
  const std::vector<std::string> problems = OpenLevel(number);
  for (const std::string& problem : problems) LogError("%s", problem.c_str());
  return problems.empty();
}
