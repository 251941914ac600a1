#!/usr/bin/env bash
# Builds every CMake build type with the tests and warnings as errors, each in build-<type>,
# and runs its tests. Long (four full builds): CI runs only the bounded sample in
# tests/build/build_types_test.sh.
#   scripts/check-build-types.sh [TYPE...]   (default: Debug Release RelWithDebInfo MinSizeRel;
#                                             JOBS=N limits the parallel build)
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
types=("$@")
[ ${#types[@]} -gt 0 ] || types=(Debug Release RelWithDebInfo MinSizeRel)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for type in "${types[@]}"; do
  echo "== $type"
  cmake -S . -B "build-$type" -DCMAKE_BUILD_TYPE="$type" -DRESORTERA_WERROR=ON \
    "${launcher[@]}" >/dev/null
  cmake --build "build-$type" -j"${JOBS:-$(nproc)}"
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "build-$type" --output-on-failure \
      -j"${JOBS:-$(nproc)}" -E '^Build\.'
  else
    ctest --test-dir "build-$type" --output-on-failure -j"${JOBS:-$(nproc)}" -E '^Build\.'
  fi
done
