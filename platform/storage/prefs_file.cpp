// Preference file format: "<escaped key>=i:<int>" or "<escaped key>=f:<float>" per line.
#include "platform/storage/prefs_file.h"

#include <charconv>
#include <cmath>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// ParseLine splits at the first '=' and ParsePrefs skips lines starting with '#', so neither may
// appear raw in a key; a raw newline would cut the line in two. Bytes from 0x80 up pass unchanged.
bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '#';
}

// Bytes are read as unsigned so that values above 0x7F do not look like control bytes. Key "a=b"
// becomes "a%3Db", since '=' is 0x3D.
void AppendEscaped(std::string& out, std::string_view key) {
  for (unsigned char c : key) {
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(std::string_view text, std::string& key) {
  key.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (c != '%') {
      if (c < 0x20 || c == 0x7F) return false;
      key += static_cast<char>(c);
      continue;
    }
    // Both digits must be present: "a%4" has size 3 with '%' at index 1, so 3 >= 3 rejects it.
    if (i + 2 >= text.size()) return false;
    const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    key += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// from_chars stops at the first character it cannot use, so the end check is what rejects "12x";
// out-of-range numbers fail through ec.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool ParseLine(std::string_view line, std::string& key, PrefValue& value) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || !Unescape(line.substr(0, eq), key)) return false;
  const std::string_view rest = line.substr(eq + 1);
  if (rest.size() < 2 || rest[1] != ':') return false;
  const std::string_view number = rest.substr(2);
  // ParsePrefs reuses one value for all lines, so without this reset an integer after a float
  // would keep isFloat set.
  value = PrefValue{};
  if (rest[0] == 'i') return ParseWhole(number, value.i);
  if (rest[0] == 'f') {
    value.isFloat = true;
    // from_chars accepts "inf" and "nan" as floats, hence the extra test.
    return ParseWhole(number, value.f) && std::isfinite(value.f);
  }
  return false;
}

}  // namespace

std::string FormatPrefs(const PrefMap& values) {
  std::string out = "# preferences; key=i:int or key=f:float, keys %XX-escaped\n";
  char number[32];
  for (const auto& [key, value] : values) {
    AppendEscaped(out, key);
    // Without a precision, to_chars writes the shortest float text that reads back as the same
    // value, which fits in 32 characters.
    auto result = value.isFloat ? std::to_chars(number, number + sizeof number, value.f)
                                : std::to_chars(number, number + sizeof number, value.i);
    out += value.isFloat ? "=f:" : "=i:";
    out.append(number, result.ptr);
    out += '\n';
  }
  return out;
}

PrefParseResult ParsePrefs(std::string_view text) {
  PrefParseResult result;
  std::string key;
  PrefValue value;
  int lineNumber = 0;
  auto bad = [&] {
    ++result.badLines;
    if (result.firstBadLine == 0) result.firstBadLine = lineNumber;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    ++lineNumber;
    const size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {  // cut off mid-line: its value may be partial
      bad();
      break;
    }
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line.size() > kMaxPrefLine || !ParseLine(line, key, value)) {
      bad();
      continue;
    }
    // A key given twice keeps its last good value.
    result.values.insert_or_assign(key, value);
  }
  return result;
}
