// How deep a JSON text nests, found by a scan of its brackets before any parse: a recursive
// parser would overflow its stack on a file nested deep enough.
#pragma once

#include <cstddef>
#include <string>

// Offset in `text` of the first list or object opened more than `depth` deep, or npos when none
// is. Strings are skipped; on malformed text the answer does not matter, a parser reports it.
size_t FirstNestedDeeperThan(const std::string& text, int depth);
