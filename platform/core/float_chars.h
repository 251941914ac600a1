// Floats and doubles to text and back, exactly as std::to_chars (shortest form that reads back
// to the same value) and std::from_chars (general format) do. The browser build's C++ library
// lacks their floating-point forms; there web/compat/charconv_float.h gives std those forms
// through these, and the desktop's tests hold these to the desktop library's own results.
#pragma once

#include <charconv>

// The shortest text that reads back as `value`: fixed or scientific notation, whichever is
// shorter (fixed on a tie); "inf", "nan", with '-' for a negative sign. value_too_large (and
// `last`) when it does not fit.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
// Reads the longest number at `first`: [-]digits[.digits][e[+-]digits], inf, infinity, nan,
// nan(chars), letters in any case; no leading space or '+'. invalid_argument (ptr = first)
// when there is none; result_out_of_range (value untouched) when it overflows or underflows
// to zero.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
