// The languages the user prefers, as the system (or, in a browser, the browser) reports them.
#pragma once

#include <string>
#include <vector>

// Two-letter language codes in lower case, most preferred first ("es" for es_AR); empty when
// the system says nothing.
std::vector<std::string> SystemLanguages();
