// Numbers read from command-line text.
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool ParseWholeNumber(const char* text, long min, long max, long& out) {
  const char* end = text + std::strlen(text);
  long v = 0;
  const auto [at, ec] = std::from_chars(text, end, v);
  // Stopping short of end refuses "12x"; from_chars also takes no leading blank or plus sign, and
  // reports overflow through ec.
  if (ec != std::errc() || at != end || at == text || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParsePositiveNumber(const char* text, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // strtod accepts "inf" and "nan" and turns 1e999 into infinity; isfinite refuses all three.
  if (end == text || *end != '\0' || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}
