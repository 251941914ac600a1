// Reading and checking the tables of shown texts.
#include "content/text_table.h"

#include <set>

#include "platform/formats/json_reader.h"

namespace {
using json_reader::JsonFile;

struct TextInfo {
  std::string_view key;
  int places;
};

constexpr std::array<TextInfo, kTextCount> kInfo{{
#define RESORTERA_TEXT_INFO(id, key, places) {key, places},
    RESORTERA_TEXTS(RESORTERA_TEXT_INFO)
#undef RESORTERA_TEXT_INFO
}};

// Longest text accepted (bytes): a table is short lines for the screen, never a document.
constexpr size_t kMaxTextBytes = 200;

// The numbered places written in text, "{0}" .. "{9}".
std::set<int> PlacesIn(const std::string& text) {
  std::set<int> found;
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}')
      found.insert(text[i + 1] - '0');
  return found;
}

// What is wrong with the places of a text that should fill in `places` of them, or "".
std::string PlacesProblem(const std::string& text, int places) {
  const std::set<int> found = PlacesIn(text);
  for (int i = 0; i < places; ++i)
    if (found.count(i) == 0) return "lacks {" + std::to_string(i) + "}";
  for (int p : found)
    if (p >= places) return "has {" + std::to_string(p) + "}, a place the game does not fill in";
  return "";
}

bool ReadRoot(JsonFile& file, TextTable& table) {
  const json_reader::Json& root = file.root();
  if (!root.is_object()) {
    file.Error("", "is not an object");
    return false;
  }
  const auto texts = root.find("texts");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "texts" && (it.key().empty() || it.key()[0] != '_'))
      file.Error(it.key(), "is not a field of a text table");
  if (texts == root.end()) {
    file.Error("texts", "missing");
    return false;
  }
  if (!texts->is_object()) {
    file.Error("texts", "is " + json_reader::Show(*texts) + ", not an object");
    return false;
  }
  bool ok = true;
  std::set<std::string_view> known;
  for (size_t i = 0; i < kTextCount; ++i) {
    const TextInfo& info = kInfo[i];
    known.insert(info.key);
    const std::string path = json_reader::Join("texts", std::string(info.key));
    const auto value = texts->find(std::string(info.key));
    if (value == texts->end()) {
      file.Error(path, "missing");
      ok = false;
      continue;
    }
    if (!value->is_string()) {
      file.Error(path, "is " + json_reader::Show(*value) + ", not a text");
      ok = false;
      continue;
    }
    std::string text = value->get<std::string>();
    if (text.empty() || text.size() > kMaxTextBytes) {
      file.Error(path, text.empty() ? "is empty"
                                    : "is " + std::to_string(text.size()) +
                                          " bytes long; at most " + std::to_string(kMaxTextBytes));
      ok = false;
      continue;
    }
    if (std::string problem = PlacesProblem(text, info.places); !problem.empty()) {
      file.Error(path, problem);
      ok = false;
      continue;
    }
    table.texts[i] = std::move(text);
  }
  for (auto it = texts->begin(); it != texts->end(); ++it)
    if (known.count(it.key()) == 0 && (it.key().empty() || it.key()[0] != '_')) {
      file.Error(json_reader::Join("texts", it.key()), "is not a text the game shows");
      ok = false;
    }
  return ok;
}
}  // namespace

std::string_view LanguageCode(Language language) {
  return language == Language::kEnglish ? "en" : "es";
}

std::string_view TextKey(TextId id) {
  const auto i = static_cast<size_t>(id);
  return i < kTextCount ? kInfo[i].key : std::string_view{};
}

int TextPlaces(TextId id) {
  const auto i = static_cast<size_t>(id);
  return i < kTextCount ? kInfo[i].places : 0;
}

std::string TextTableFile(Language language) {
  return "strings_" + std::string(LanguageCode(language)) + ".json";
}

bool ParseTextTable(const std::string& name, const std::string& json, TextTable& table,
                    std::vector<std::string>& problems) {
  const size_t before = problems.size();
  JsonFile file(name, problems);
  if (!file.Parse(json)) return false;
  return ReadRoot(file, table) && problems.size() == before;
}

bool ReadTextTable(const std::string& dataDir, Language language, TextTable& table,
                   std::vector<std::string>& problems) {
  const size_t before = problems.size();
  const std::string name = TextTableFile(language);
  JsonFile file(name, problems);
  if (!file.Load(dataDir + "/" + name)) return false;
  return ReadRoot(file, table) && problems.size() == before;
}

std::vector<std::string> TextTableProblems(const std::string& dataDir) {
  std::vector<std::string> problems;
  for (Language language : kLanguages) {
    TextTable table;
    ReadTextTable(dataDir, language, table, problems);
  }
  return problems;
}
