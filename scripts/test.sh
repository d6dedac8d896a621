#!/usr/bin/env bash
# Builds the editor and runs the whole test suite headless: once as built
# normally and once with AddressSanitizer and UndefinedBehaviorSanitizer.
# Starts its own X server when no display is set.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$0" "$@"
fi

jobs=$(nproc)
build() {  # directory, extra cmake arguments
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build "$top/build"
build "$top/build-sanitize" -DSGE_SANITIZE=ON -DSGE_BUILD_BENCH=OFF

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
echo "== Test suite (sanitizers) =="
(cd "$top/build-sanitize" && ctest --output-on-failure) || status=1
echo "== Test suite =="
(cd "$top/build" && ctest --output-on-failure) || status=1
exit $status
