#!/usr/bin/env bash
# The browser build: installs what it needs with apt-get, builds the libraries once into a
# cache folder (.web-deps/, one per set of package versions) and the game into build-web/
# (the page is build-web/index.html).
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  build if needed, then serve build-web/ on 127.0.0.1:PORT
#                                  (default 8080) until interrupted
#   scripts/web.sh --test          build, then run the browser tests (tests/web/)
# JOBS=N limits the parallel build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs="${JOBS:-$(nproc)}"
mode=build
port=8080
case "${1:-}" in
  "") ;;
  --serve) mode=serve; port="${2:-8080}" ;;
  --test) mode=test ;;
  *) echo "usage: scripts/web.sh [--serve [PORT] | --test]" >&2; exit 2 ;;
esac
[[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
  { echo "web.sh: not a port: $port" >&2; exit 2; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# --- Packages ---
packages=(emscripten node-acorn dpkg-dev cmake python3 nlohmann-json3-dev)
[ "$mode" = test ] && packages+=(chromium)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# emcc's JavaScript optimizer requires acorn, which Debian keeps with its other node modules.
acorn=$(dpkg -L node-acorn | grep -m 1 '/acorn/package.json$' || true)
[ -n "$acorn" ] || { echo "web.sh: node-acorn's files are missing" >&2; exit 1; }
export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"

# --- Library sources: Debian's source packages of the suite the machine runs ---
source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d)
source_list() {
  for p in "${source_packages[@]}"; do
    apt-get source --print-uris "$p" 2>/dev/null | grep -o "[^/']*\.dsc'" | tr -d "'" || true
  done
}
dscs=$(source_list)
if [ "$(echo "$dscs" | grep -c '\.dsc$')" -ne ${#source_packages[@]} ]; then
  # No source entries yet: one for the suite and mirror of the machine's own Debian entry.
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  list=/etc/apt/sources.list.d/resortera-deb-src.sources
  echo "web.sh: adding Debian's source packages for $suite ($list)"
  $sudo tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -qq
  dscs=$(source_list)
  [ "$(echo "$dscs" | grep -c '\.dsc$')" -eq ${#source_packages[@]} ] ||
    { echo "web.sh: cannot find the source packages: ${source_packages[*]}" >&2; exit 1; }
fi

# --- Libraries, once per set of versions (and per recipe and compiler) ---
key=$( { echo "$dscs"; emcc --version | head -n 1; sha256sum scripts/web-deps.sh; } |
  sha256sum | cut -c 1-16)
cache="$root/.web-deps"
prefix="$cache/$key"
if [ ! -f "$prefix/.complete" ]; then
  src="$cache/src-$key"
  rm -rf "$src" "$prefix"
  mkdir -p "$src"
  echo "web.sh: fetching the library sources"
  (cd "$src" && for p in "${source_packages[@]}"; do apt-get source -qq "$p" >/dev/null 2>&1 ||
    { echo "web.sh: apt-get source $p failed" >&2; exit 1; }; done)
  echo "web.sh: building the libraries into $prefix"
  JOBS="$jobs" scripts/web-deps.sh "$src" "$prefix"
  rm -rf "$src"
  touch "$prefix/.complete"
  # Caches of other versions are not needed any more.
  find "$cache" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +
fi

# --- The game ---
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DRESORTERA_NODE_PATH="$NODE_PATH" >/dev/null
cmake --build build-web -j"$jobs"
echo "web.sh: the page is build-web/index.html (build $(cat build-web/build-id.txt))"

case "$mode" in
  serve)
    exec python3 web/serve.py build-web "$port"
    ;;
  test)
    exec scripts/web-test.sh
    ;;
esac
