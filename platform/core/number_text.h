// Numbers read from command-line text: the whole text must be the number, and it must lie in
// the range asked for.
#pragma once

// A decimal whole number from min to max; false (out untouched) otherwise.
bool ParseWholeNumber(const char* text, long min, long max, long& out);
// A finite decimal number above 0; false (out untouched) otherwise.
bool ParsePositiveNumber(const char* text, double& out);
