// Makes one damaged copy of a content folder for scripts/fuzz-content.sh:
//   resortera_mutate_content SOURCE_ASSETS OUT_DIR SEED
// OUT_DIR gets data/ as copies and sprites/, sounds/, music/, fonts/ as folders of links to
// the source files, then one to three mutations picked by SEED: a JSON value changed to an
// extreme or a value near the authored one, another type, an empty slot, a repeat, deep nesting or
// a key given twice; a JSON file cut or a byte flipped; a picture or sound cut, bit-flipped or
// given a lying header; a file the code loads by name (content/code_named_files.h) damaged so,
// or a font cut or bit-flipped; a file or folder made a FIFO, a folder, a loop of links or
// nothing. Prints what it did on one line, then "play N": a level worth playing (the
// one damaged, if any), and "level file F": its file under data/. The same seed always gives
// the same folder.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "content/code_named_files.h"
#include "platform/formats/json_depth.h"
#include "platform/formats/png_file.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::mt19937_64 rng;

size_t Pick(size_t n) {
  return std::uniform_int_distribution<size_t>(0, n - 1)(rng);
}
bool Chance(int percent) {
  return static_cast<int>(Pick(100)) < percent;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& path, const std::string& bytes) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes;
}

// The folder to damage: data copied, media linked file by file.
void Prepare(const fs::path& source, const fs::path& out) {
  fs::remove_all(out);
  fs::create_directories(out);
  fs::copy(source / "data", out / "data", fs::copy_options::recursive);
  for (const char* folder : {"sprites", "sounds", "music", "fonts"}) {
    if (!fs::exists(source / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const fs::path target = out / folder / entry.path().lexically_relative(source / folder);
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::create_directories(target.parent_path());
        fs::create_symlink(fs::absolute(entry.path()), target);
      }
    }
  }
}

std::vector<fs::path> FilesWith(const fs::path& root, const std::string& ext) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().extension() == ext) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Every value of a document, by JSON pointer.
void Pointers(const json& value, const json::json_pointer& at,
              std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (value.is_object()) {
    for (const auto& [key, child] : value.items()) Pointers(child, at / key, out);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) Pointers(value[i], at / i, out);
  }
}

json Extreme() {
  static const json kValues[] = {0,           -1,         -5,    1e25,   -1e25,        1e38,
                                 -1e38,       3e38,       1e308, -1e308, 2147483648.0, 2000000000,
                                 -2147483648, 4294967296, 65535, 0.0001, 1e-40,        12.5,
                                 100000};
  return kValues[Pick(std::size(kValues))];
}

json OtherType() {
  switch (Pick(6)) {
    case 0:
      return nullptr;
    case 1:
      return "";
    case 2:
      return "50";
    case 3:
      return true;
    case 4:
      return json::array();
    default:
      return json::object();
  }
}

// Deep nesting is written as text: a value that deep cannot be built or dumped without
// recursing that deep. The value holds this marker until the document is written.
constexpr const char* kDeepMarker = "@@deep@@";
size_t deepDepth = 0;

std::string Dump(const json& doc) {
  std::string text = doc.dump(1);
  const std::string marker = std::string("\"") + kDeepMarker + "\"";
  if (size_t at = text.find(marker); at != std::string::npos)
    text.replace(at, marker.size(),
                 std::string(deepDepth, '[') + "1" + std::string(deepDepth, ']'));
  return text;
}

// Gentle cases change numbers only, to values near the authored ones or to the edges of the
// content's ranges, so that most still load and the game plays them.
bool gentle = false;

json EdgeOfRange() {
  static const json kValues[] = {0.05, 50, 360, -360, 20, -20, 9, -9, 0, 1000, 16, 10};
  return kValues[Pick(std::size(kValues))];
}

// One change to a document; returns what it did.
std::string MutateValue(json& doc) {
  std::vector<json::json_pointer> all;
  Pointers(doc, json::json_pointer(), all);
  if (gentle) {
    std::vector<json::json_pointer> numbers;
    for (const auto& p : all)
      if (doc[p].is_number()) numbers.push_back(p);
    if (numbers.empty()) return "no number to change";
    const json::json_pointer at = numbers[Pick(numbers.size())];
    json& v = doc[at];
    if (Chance(50)) {
      v = EdgeOfRange();
      return "number " + at.to_string() + " = " + v.dump();
    }
    const double factor = std::uniform_real_distribution<double>(0.5, 2.0)(rng);
    v = v.is_number_integer() ? json(static_cast<int64_t>(v.get<double>() * factor))
                              : json(v.get<double>() * factor);
    return "number " + at.to_string() + " scaled to " + v.dump();
  }
  const json::json_pointer at = all[Pick(all.size())];
  json& v = doc[at];
  const std::string where = at.to_string().empty() ? "/" : at.to_string();
  if (v.is_number() && Chance(40)) {
    // Within reach of the authored value: often still valid, so the game plays it.
    const double factor = std::uniform_real_distribution<double>(0.5, 2.0)(rng);
    v = v.is_number_integer() ? json(static_cast<int64_t>(v.get<double>() * factor))
                              : json(v.get<double>() * factor);
    return "number " + where + " scaled to " + v.dump();
  }
  if (v.is_number() && Chance(70)) {
    v = Extreme();
    return "number " + where + " = " + v.dump();
  }
  if (v.is_string() && Chance(60)) {
    static const char* kNames[] = {
        "",       "../../etc/passwd", "missing/picture", "ui/level_open", "fx_explosion",
        "Bloque", "Terreno/w1_a"};
    v = Chance(20) ? json(std::string(100000, 'x')) : json(kNames[Pick(std::size(kNames))]);
    return "string " + where + " = " + (v.get<std::string>().size() > 40 ? "<long>" : v.dump());
  }
  if (v.is_array() && !v.empty() && Chance(50)) {
    const size_t copies = Chance(50) ? 2 + Pick(20) : 500 + Pick(20000);
    json element = v[Pick(v.size())];
    for (size_t i = 0; i < copies; ++i) v.push_back(element);
    return "array " + where + " += " + std::to_string(copies) + " copies";
  }
  if (v.is_object() && !v.empty() && Chance(50)) {
    auto it = std::next(v.begin(), static_cast<long>(Pick(v.size())));
    std::string key = it.key();
    if (Chance(50)) {
      v.erase(it);
      return "object " + where + " lost " + key;
    }
    v[key + "_typo"] = 1;
    return "object " + where + " got " + key + "_typo";
  }
  if (Chance(15) && deepDepth == 0) {
    deepDepth = Chance(50) ? 60 + Pick(10) : 100 + Pick(100000);
    v = kDeepMarker;
    return "value " + where + " nested " + std::to_string(deepDepth) + " deep";
  }
  v = OtherType();
  return "value " + where + " = " + v.dump();
}

// An earlier mutation may have made the file a FIFO, whose read would wait for ever.
bool NotAFile(const fs::path& path) {
  std::error_code ec;
  return !fs::is_regular_file(path, ec);
}

std::string MutateJson(const fs::path& path, const std::string& name) {
  if (NotAFile(path)) return name + ": left as it is (not a file)";
  std::string text = Read(path);
  switch (gentle ? 9 : Pick(10)) {
    case 0: {  // cut
      const size_t at = Pick(text.size() + 1);
      Write(path, text.substr(0, at));
      return name + ": cut at byte " + std::to_string(at);
    }
    case 1: {  // a byte changed
      const size_t at = Pick(text.size());
      text[at] = "{}[]\",:0-e\\"[Pick(11)];
      Write(path, text);
      return name + ": byte " + std::to_string(at) + " changed";
    }
    case 2: {  // a key given twice: the first object's first member written again
      const size_t open = text.find('{');
      const size_t colon = text.find(':', open);
      const size_t comma = text.find_first_of(",}", colon);
      if (open == std::string::npos || colon == std::string::npos || comma == std::string::npos)
        break;
      text.insert(open + 1, text.substr(open + 1, comma - open - 1) + ",");
      Write(path, text);
      return name + ": first key given twice";
    }
    default:
      break;
  }
  // A file an earlier change nested deep is left alone: walking it would overflow the stack.
  if (FirstNestedDeeperThan(text, 1000) != std::string::npos)
    return name + ": left as it is (nested too deep)";
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return name + ": left as it is (not JSON)";
  std::string what;
  const size_t changes = 1 + Pick(3);
  for (size_t i = 0; i < changes; ++i) what += (i ? "; " : "") + MutateValue(doc);
  Write(path, Dump(doc));
  deepDepth = 0;
  return name + ": " + what;
}

uint32_t Be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}
void PutBe32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
void PutLe32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

std::string MutatePicture(const fs::path& path, const std::string& name) {
  if (NotAFile(path)) return name + ": left as it is (not a file)";
  std::string bytes = Read(path);
  if (bytes.size() < 33) return name + ": left as it is (too small)";
  switch (Pick(5)) {
    case 0: {
      const size_t at = Pick(bytes.size());
      Write(path, bytes.substr(0, at));
      return name + ": cut at byte " + std::to_string(at);
    }
    case 1: {
      const size_t at = Pick(bytes.size());
      bytes[at] ^= static_cast<char>(1 << Pick(8));
      Write(path, bytes);
      return name + ": bit flipped at byte " + std::to_string(at);
    }
    default: {  // the IHDR size changed, its checksum made right so only the claim lies
      static const uint32_t kSides[] = {0, 1, 8192, 8193, 16384, 65535, 0x7FFFFFFF, 0xFFFFFFFF};
      const uint32_t w = Chance(50) ? kSides[Pick(std::size(kSides))] : Be32(bytes, 16);
      const uint32_t h = kSides[Pick(std::size(kSides))];
      PutBe32(bytes, 16, w);
      PutBe32(bytes, 20, h);
      PutBe32(bytes, 29,
              png_file::Crc(reinterpret_cast<const unsigned char*>(bytes.data()) + 12, 17));
      if (Chance(30)) bytes.resize(33);  // nothing after the header
      Write(path, bytes);
      return name + ": header claims " + std::to_string(w) + " x " + std::to_string(h);
    }
  }
}

std::string MutateSound(const fs::path& path, const std::string& name) {
  if (NotAFile(path)) return name + ": left as it is (not a file)";
  std::string bytes = Read(path);
  const size_t data = bytes.find("data");
  if (bytes.size() < 44 || data == std::string::npos) return name + ": left as it is";
  switch (Pick(4)) {
    case 0: {
      const size_t at = Pick(bytes.size());
      Write(path, bytes.substr(0, at));
      return name + ": cut at byte " + std::to_string(at);
    }
    case 1: {
      static const uint32_t kSizes[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF, 100000000};
      const uint32_t size = kSizes[Pick(std::size(kSizes))];
      PutLe32(bytes, data + 4, size);
      if (Chance(50)) bytes.resize(std::min(bytes.size(), size_t{100}));
      Write(path, bytes);
      return name + ": data chunk declares " + std::to_string(size) + " bytes";
    }
    case 2: {  // a format field changed: format tag, channels, rate or bits
      static const size_t kFields[] = {20, 22, 24, 34};
      const size_t at = kFields[Pick(std::size(kFields))];
      bytes[at] = static_cast<char>(Pick(256));
      bytes[at + 1] = static_cast<char>(Chance(50) ? 0 : Pick(256));
      Write(path, bytes);
      return name + ": format byte " + std::to_string(at) + " changed";
    }
    default: {
      const size_t at = Pick(44);
      bytes[at] ^= static_cast<char>(1 << Pick(8));
      Write(path, bytes);
      return name + ": header bit flipped at byte " + std::to_string(at);
    }
  }
}

std::string MutateFont(const fs::path& path, const std::string& name) {
  if (NotAFile(path)) return name + ": left as it is (not a file)";
  std::string bytes = Read(path);
  if (bytes.size() < 64) return name + ": left as it is (too small)";
  if (Chance(50)) {
    const size_t at = Pick(bytes.size());
    Write(path, bytes.substr(0, at));
    return name + ": cut at byte " + std::to_string(at);
  }
  // Mostly in the table directory and the tables' headers, where a font is read first.
  const size_t at = Chance(70) ? Pick(std::min<size_t>(bytes.size(), 1024)) : Pick(bytes.size());
  bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 << Pick(8)));
  Write(path, bytes);
  return name + ": bit flipped at byte " + std::to_string(at);
}

// Puts something that is not a file where a file (or a folder) is read: a FIFO, which blocks
// a reader that opens it, a folder, a link to itself, or nothing.
std::string MakeSpecial(const fs::path& path, const std::string& name) {
  fs::remove_all(path);
  switch (Pick(4)) {
    case 0:
      if (::mkfifo(path.c_str(), 0600) != 0) return name + ": no FIFO could be made";
      return name + ": a FIFO";
    case 1:
      fs::create_directory(path);
      return name + ": a folder";
    case 2:
      fs::create_symlink(path.filename(), path);
      return name + ": a loop of links";
    default:
      return name + ": gone";
  }
}

// One of the files the code loads by name: a picture, a sound or a font, damaged as the
// content's files are, or made something else.
std::string MutateCodeNamed(const fs::path& out) {
  switch (Pick(4)) {
    case 0:
    case 1: {
      const std::string name =
          "sprites/" + std::string(code_named::kSprites[Pick(code_named::kSprites.size())]) +
          ".png";
      return Chance(50) ? MutatePicture(out / name, name) : MakeSpecial(out / name, name);
    }
    case 2: {
      const std::string name =
          std::string(code_named::kClips[Pick(code_named::kClips.size())]) + ".wav";
      return Chance(50) ? MutateSound(out / name, name) : MakeSpecial(out / name, name);
    }
    default: {
      const std::string name =
          "fonts/" + std::string(Chance(50) ? code_named::kFontRegular : code_named::kFontBold);
      return Chance(60) ? MutateFont(out / name, name) : MakeSpecial(out / name, name);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE_ASSETS OUT_DIR SEED\n", argv[0]);
    return 2;
  }
  const fs::path source = argv[1], out = argv[2];
  rng.seed(std::stoull(argv[3]));
  Prepare(source, out);

  const std::vector<std::string> levels =
      json::parse(Read(out / "data/container.json"))["niveles"].get<std::vector<std::string>>();
  size_t play = 1 + Pick(levels.size());
  std::vector<fs::path> data = FilesWith(out / "data", ".json");
  data.push_back(out / "sprites/sprites.json");
  const std::vector<fs::path> pictures = FilesWith(out / "sprites", ".png");
  std::vector<fs::path> sounds = FilesWith(out / "sounds", ".wav");
  for (const fs::path& music : FilesWith(out / "music", ".wav")) sounds.push_back(music);

  gentle = Chance(30);
  std::string what = gentle ? "gentle: " : "";
  const size_t mutations = 1 + Pick(3);
  for (size_t i = 0; i < mutations; ++i) {
    const size_t kind = gentle ? 0 : Pick(13);  // mostly data, where the rules are
    std::string done;
    if (kind == 11) {  // a data file, the fonts folder or the sprite settings made something else
      const size_t which = Pick(4);
      const fs::path file = which < 2    ? data[Pick(data.size())]
                            : which == 2 ? out / "fonts"
                                         : out / "sprites/sprites.json";
      const std::string name = file.lexically_relative(out).generic_string();
      const auto it = std::find(levels.begin(), levels.end(), name.substr(5));
      if (it != levels.end()) play = 1 + static_cast<size_t>(it - levels.begin());
      done = MakeSpecial(file, name);
    } else if (kind == 12) {
      done = MutateCodeNamed(out);
    } else if (kind < 7) {
      const fs::path file = data[Pick(data.size())];
      const std::string name = file.lexically_relative(out).generic_string();
      const auto it = std::find(levels.begin(), levels.end(), name.substr(5));
      if (it != levels.end()) play = 1 + static_cast<size_t>(it - levels.begin());
      done = MutateJson(file, name);
    } else if (kind < 9) {
      const fs::path file = pictures[Pick(pictures.size())];
      done = MutatePicture(file, file.lexically_relative(out).generic_string());
    } else {
      const fs::path file = sounds[Pick(sounds.size())];
      done = MutateSound(file, file.lexically_relative(out).generic_string());
    }
    what += (i ? " | " : "") + done;
  }
  std::printf("%s\nplay %zu\nlevel file %s\n", what.c_str(), play, levels[play - 1].c_str());
  return 0;
}
