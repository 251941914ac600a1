// Which program this build makes: the desktop one or the browser build (Emscripten). Code
// that differs by a line asks kBrowserBuild; code that needs the browser's own interfaces
// lives in files named *_browser.cpp, with a *_desktop.cpp twin where the desktop needs one
// (CMakeLists.txt gives each build its own).
#pragma once

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserBuild = true;
#else
inline constexpr bool kBrowserBuild = false;
#endif
