#!/usr/bin/env bash
# Builds the editor and runs the whole test suite headless. With
# --sanitize, the suite runs a second time on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-sanitize/).
# In each build the unit tests come first, in parallel and without a
# display; then the tests with windows and the end-to-end tests, one at a
# time on one X display (its own Xvfb server when no display is set).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

sanitize=0
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=1 ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

"$top/scripts/deps.sh"

jobs=$(nproc)
build() {  # directory, extra cmake arguments
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Runs a command on the display, starting an X server for it when there is none.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$@"
  fi
}

status=0
suite() {  # build directory, name of the pass
  local dir=$1 pass=$2
  echo "== Unit tests$pass =="
  (cd "$dir" && env -u DISPLAY ctest -L unit -j "$jobs" --output-on-failure) || status=1
  # Tests that share one display must not run at the same time: no -j here.
  echo "== Window and end-to-end tests$pass =="
  (cd "$dir" && on_display ctest -LE unit --output-on-failure) || status=1
}

build "$top/build"
suite "$top/build" ""

if [ $sanitize -eq 1 ]; then
  build "$top/build-sanitize" -DSGE_SANITIZE=ON -DSGE_BUILD_BENCH=OFF
  # The leak check keeps its own record of each thread's dynamic
  # thread-local blocks; in the window tests it now and then recorded one at
  # a nonsense address and crashed reading it, after the tests had passed.
  # Without that record it still scans those blocks: they are on the heap,
  # reached from the thread's own storage.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  suite "$top/build-sanitize" " (sanitizers)"
fi
exit $status
