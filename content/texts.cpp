#include "content/texts.h"

#include <array>
#include <memory>

namespace {
struct State {
  std::array<std::unique_ptr<TextTable>, kLanguages.size()> tables;
  Language language = Language::kSpanish;
  uint32_t revision = 1;
  // The keys, shown while no table is installed.
  std::array<std::string, kTextCount> keys;
  State() {
    for (size_t i = 0; i < kTextCount; ++i) keys[i] = std::string(TextKey(static_cast<TextId>(i)));
  }
};

State& S() {
  static State state;
  return state;
}

size_t Slot(Language language) {
  return static_cast<size_t>(language);
}
}  // namespace

void Texts::Install(Language language, TextTable table) {
  S().tables[Slot(language)] = std::make_unique<TextTable>(std::move(table));
  ++S().revision;
}

void Texts::Clear() {
  for (auto& t : S().tables) t.reset();
  S().language = Language::kSpanish;
  ++S().revision;
}

bool Texts::Has(Language language) {
  return S().tables[Slot(language)] != nullptr;
}

bool Texts::Use(Language language) {
  if (!Has(language)) return false;
  if (S().language != language) {
    S().language = language;
    ++S().revision;
  }
  return true;
}

Language Texts::language() {
  return S().language;
}

const std::string& Texts::Get(TextId id) {
  const auto i = static_cast<size_t>(id);
  if (i >= kTextCount) return S().keys[0];
  const TextTable* table = S().tables[Slot(S().language)].get();
  return table ? table->texts[i] : S().keys[i];
}

std::string Texts::Format(TextId id, std::initializer_list<std::string_view> args) {
  return FillPlaces(Get(id), args);
}

uint32_t Texts::revision() {
  return S().revision;
}

std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
      const auto n = static_cast<size_t>(pattern[i + 1] - '0');
      if (n < args.size()) {
        out += *(args.begin() + n);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

bool LoadTextTables(const std::string& dataDir, std::vector<std::string>& problems) {
  bool all = true;
  for (Language language : kLanguages) {
    TextTable table;
    if (ReadTextTable(dataDir, language, table, problems))
      Texts::Install(language, std::move(table));
    else
      all = false;
  }
  return all;
}
