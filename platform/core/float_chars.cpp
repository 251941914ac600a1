// Shortest round-trip digits through the C library: the correctly rounded p-digit value for
// the smallest p whose text reads back (or a neighbour one unit away in its last digit, which
// the rounding interval can favour at a power of two), then the shorter of the two notations.
#include "platform/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace {

template <class T>
T ReadC(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

template <class T>
bool ReadsBack(const std::string& digits, int exponent, T value) {
  std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
  return ReadC<T>(text.c_str(), nullptr) == value;
}

// digits ± 1 in the last place, keeping the length; false when that changes the length.
bool Step(std::string& digits, int by) {
  for (size_t i = digits.size(); i-- > 0;) {
    const int d = digits[i] - '0' + by;
    if (d >= 0 && d <= 9) {
      digits[i] = static_cast<char>('0' + d);
      return digits[0] != '0';
    }
    digits[i] = by > 0 ? '0' : '9';
  }
  return false;
}

// Shortest significant digits (no trailing zeros) and the decimal exponent of the first.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char buffer[64];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    const char* e = std::strchr(buffer, 'e');
    std::string nearest(1, buffer[0]);
    if (precision > 1) nearest.append(buffer + 2, static_cast<size_t>(e - (buffer + 2)));
    exponent = std::atoi(e + 1);
    std::string candidate = nearest;
    if (ReadsBack(candidate, exponent, value) ||
        (Step(candidate = nearest, -1) && ReadsBack(candidate, exponent, value)) ||
        (Step(candidate = nearest, +1) && ReadsBack(candidate, exponent, value))) {
      digits = candidate;
      break;
    }
    digits = nearest;  // max_digits10 always reads back; this is only a guard
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + tail;
}

// A whole number is written with all its exact digits, as printf's %f writes it, not padded
// with zeros after the shortest ones (9999998976, not 9999999000): the same length either way.
std::string Fixed(const std::string& digits, int exponent, double magnitude) {
  const int n = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  if (exponent >= n - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return whole;
  }
  const auto point = static_cast<size_t>(exponent + 1);
  return digits.substr(0, point) + "." + digits.substr(point);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const std::string fixed = Fixed(digits, exponent, std::fabs(static_cast<double>(value)));
    const std::string scientific = Scientific(digits, exponent);
    text += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

bool StartsWith(const char* p, const char* last, const char* word) {
  const size_t n = std::strlen(word);
  if (static_cast<size_t>(last - p) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsNanChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  if (StartsWith(p, last, "inf")) {
    p += StartsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWith(p, last, "nan")) {
    p += 3;
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && IsNanChar(*q)) ++q;
      if (q < last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
    return {p, std::errc()};
  }
  bool anyDigit = false;
  while (p < last && IsDigit(*p)) ++p, anyDigit = true;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && IsDigit(*p)) ++p, anyDigit = true;
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  errno = 0;
  const T read = ReadC<T>(text.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return ToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value) {
  return ToChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return FromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return FromChars(first, last, value);
}
