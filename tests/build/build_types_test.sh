#!/usr/bin/env bash
# Build settings, run by ctest (a bounded sample of scripts/check-build-types.sh):
#   build_types_test.sh SOURCE_DIR
# A plain configure warns without stopping on warnings; RESORTERA_WERROR=ON (what the test
# script and CI use) makes them errors. A Release build compiles the test that GCC 12's
# optimiser once warned about falsely, warnings as errors.
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

configure() {  # DIR extra-args...
  local dir="$1"
  shift
  cmake -S "$source_dir" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DRESORTERA_BENCH=OFF \
    "${launcher[@]}" "$@" >"$dir.log" 2>&1 || fail "configure failed: $(cat "$dir.log")"
}

configure "$work/plain"
! grep -q -- "-Werror" "$work/plain/compile_commands.json" ||
  fail "a plain build treats warnings as errors"

configure "$work/strict" -DRESORTERA_WERROR=ON
grep -q -- "-Werror" "$work/strict/compile_commands.json" ||
  fail "RESORTERA_WERROR=ON does not treat warnings as errors"
make -C "$work/strict" tests/platform/render/world_text_test.o >"$work/compile.log" 2>&1 ||
  fail "the Release build does not compile with warnings as errors: $(cat "$work/compile.log")"
echo "ok"
