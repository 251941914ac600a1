#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages, static, with emcc:
#   scripts/web-deps.sh SRC_DIR PREFIX
# SRC_DIR holds the unpacked sources (apt-get source); PREFIX receives the libraries, their
# headers and CMake files. scripts/web.sh calls it once per set of package versions (its cache
# key includes this file, so a changed recipe rebuilds too).
#
# Only what the game uses is built: SDL2 without its test programs and the subsystems a page
# has no use for, SDL2_image with its own PNG decoder (stb), SDL2_mixer with WAV alone,
# SDL2_ttf over FreeType without HarfBuzz. SDL2's configure runs emcc for each of its ~160
# checks, so it starts first and the small libraries build beside it.
set -euo pipefail
src="$1"
prefix="$2"
jobs="${JOBS:-$(nproc)}"
work="$prefix.work"
rm -rf "$work"
mkdir -p "$work" "$prefix"

# The one folder inside SRC_DIR whose name starts with the package's name and a version.
source_of() {
  local dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1)
  [ -n "$dir" ] || { echo "web-deps: no source for $1 in $src" >&2; exit 1; }
  echo "$dir"
}

# configure_and_install NAME SOURCE [cmake options...]: one library, logged to work/NAME.log.
configure_and_install() {
  local name="$1" source="$2"
  shift 2
  local log="$work/$name.log"
  echo "web-deps: $name"
  if ! { emcmake cmake -S "$source" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
           -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" &&
         cmake --build "$work/$name" -j"$jobs" &&
         cmake --install "$work/$name"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web-deps: $name failed (log: $log)" >&2
    return 1
  fi
}

sdl2() {
  configure_and_install sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_JOYSTICK=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
}

freetype() {
  configure_and_install freetype "$(source_of freetype)" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

box2d() {
  configure_and_install box2d "$(source_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

sdl2_image() {
  configure_and_install sdl2_image "$(source_of libsdl2-image)" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
}

sdl2_ttf() {
  configure_and_install sdl2_ttf "$(source_of libsdl2-ttf)" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

sdl2_mixer() {
  configure_and_install sdl2_mixer "$(source_of libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF
}

# SDL2 first, FreeType and Box2D beside it; the SDL2 add-ons once SDL2 (and FreeType) are in.
sdl2 &
sdl2_pid=$!
freetype
box2d
wait "$sdl2_pid"
sdl2_image &
image_pid=$!
sdl2_mixer &
mixer_pid=$!
sdl2_ttf
wait "$image_pid"
wait "$mixer_pid"

# nlohmann JSON is header only: the desktop's own copy (its CMake files find the headers
# relative to themselves), so that nothing under /usr/include reaches emcc.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
rm -rf "$work"
echo "web-deps: done in $prefix"
