#include "platform/core/system_languages.h"

#include <SDL.h>

#include <cctype>

std::vector<std::string> SystemLanguages() {
  std::vector<std::string> codes;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return codes;
  for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
    std::string code;
    for (const char* c = l->language; *c != '\0' && code.size() < 8; ++c)
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (!code.empty()) codes.push_back(std::move(code));
  }
  SDL_free(locales);
  return codes;
}
