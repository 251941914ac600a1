// Writing a whole text file so that readers see the old file or the new one, never half of
// one: the text goes to PATH.tmp, which is then renamed over PATH.
#pragma once

#include <string>
#include <string_view>

// Writes `text` to `path` through a temporary file. False when it could not be written (the
// temporary file is removed and the reason logged, prefixed with `what`, e.g. "state dump").
bool ReplaceFile(const std::string& path, std::string_view text, const char* what);
