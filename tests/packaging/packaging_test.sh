#!/usr/bin/env bash
# Packaging checks, run by ctest:
#   packaging_test.sh install BUILD_DIR   installs into a temporary prefix and starts the
#                                          installed game from another folder
#   packaging_test.sh manual BUILD_DIR    the manual page lists exactly the options of --help
#   packaging_test.sh validate BUILD_DIR  the desktop entry and the metainfo pass their validators
set -euo pipefail
mode="$1"
build="$(cd "$2" && pwd)"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$mode" in
install)
  prefix="$(mktemp -d)"
  work="$(mktemp -d)"
  trap 'rm -rf "$prefix" "$work"' EXIT
  prefix="$(realpath "$prefix")"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  for f in bin/resortera share/resortera/data/container.json share/man/man6/resortera.6 \
           share/applications/org.resortera.Resortera.desktop \
           share/metainfo/org.resortera.Resortera.metainfo.xml; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
  done
  for size in 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.resortera.Resortera.png"
    [ -s "$icon" ] || fail "no ${size}px icon"
  done
  # From another folder, so nothing is found relative to the working directory.
  cd "$work"
  out="$(SDL_AUDIODRIVER=dummy "$prefix/bin/resortera" --headless --frames 60 --level 1 \
         --data-dir "$work/data" 2>&1)" || fail "the installed game failed: $out"
  grep -qF "assets: $prefix/share/resortera" <<<"$out" ||
    fail "the installed game did not read its assets from $prefix/share/resortera: $out"
  [ "$("$prefix/bin/resortera" --version)" = "resortera $(sed -n 's/^project(resortera VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")" ] ||
    fail "--version does not print the project's version"
  ;;
manual)
  help_options="$("$build/resortera" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort -u)"
  man_options="$(sed -n '/^\.TP$/{n;s/^\.B \\-\\-\([a-z\\-]*\).*/--\1/p}' "$build/resortera.6" |
                 sed 's/\\-/-/g' | sort -u)"
  [ -n "$help_options" ] || fail "--help lists no options"
  [ "$help_options" = "$man_options" ] ||
    fail "the manual page and --help differ: $(diff <(echo "$help_options") <(echo "$man_options"))"
  ;;
validate)
  command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing"
  command -v appstreamcli >/dev/null || fail "appstreamcli is missing"
  desktop-file-validate "$source_dir/packaging/org.resortera.Resortera.desktop"
  appstreamcli validate --no-net "$build/org.resortera.Resortera.metainfo.xml"
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"
