#!/usr/bin/env bash
# Builds and runs every test: the normal build, the address+undefined sanitizer build, the
# formatting check, the window smoke tests under a virtual display, and the browser build with
# its tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy

# Every option is given, so a build folder that scripts/play.sh or an install configured
# without tests is switched back rather than tested empty.
scripts/setup.sh build -DRESORTERA_SANITIZE=OFF -DRESORTERA_TESTS=ON -DRESORTERA_BENCH=ON \
  -DRESORTERA_WERROR=ON
scripts/setup.sh build-asan -DRESORTERA_SANITIZE=ON -DRESORTERA_TESTS=ON -DRESORTERA_BENCH=OFF \
  -DRESORTERA_WERROR=ON

echo "== formatting"
files=$(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror $files; then
  echo "formatting differs from .clang-format (run: clang-format -i <files>)"
  exit 1
fi

# Window tests need a display: run the suites under Xvfb when none is set.
run_ctest() {
  local dir="$1"
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$dir" --no-tests=error --output-on-failure -j"${JOBS:-$(nproc)}"
  else
    ctest --test-dir "$dir" --no-tests=error --output-on-failure -j"${JOBS:-$(nproc)}"
  fi
}
echo "== sanitizer build tests"
# The build sets each test's sanitizer options, leak checking included (CMakeLists.txt).
run_ctest build-asan
echo "== content fuzzing, a fixed sample"
scripts/fuzz-content.sh --sample 12
echo "== script and recording fuzzing, a fixed sample"
scripts/fuzz-scripts.sh --sample 48
echo "== soak, the short form"
scripts/soak.sh --ci
echo "== normal build tests"
run_ctest build
echo "== attack cases, a fixed sample (content has its own fuzzing above)"
scripts/attack.sh --sample 10 --jobs "${JOBS:-$(nproc)}" --kinds \
  bad-saves,backups,prefs,folders,instances,save-command,scripts,special-files,command-line,limits
echo "== browser build and its tests"
scripts/web.sh --test
echo "== crash safety, the short form"
scripts/save-crash-test.sh --ci
echo "== level validation (every shipped level)"
build/resortera validate --jobs "${JOBS:-$(nproc)}" --report build/validation-report.json
