#!/usr/bin/env bash
# Builds the program and runs every test (offscreen). Non-zero on any failure.
#   ./test.sh            the normal build (build/)
#   ./test.sh --asan     with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   ./test.sh --asan --no-widgets   the same, only the test programs of the libraries without widgets
# Any other argument goes to ctest (for instance -L startup).
# QZ_WERROR=1 in the environment builds with warnings as errors (CI does).
set -euo pipefail
QZ_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QZ_ROOT/tools/deps.sh"
asan=0
widgets=1
args=()
for a in "$@"; do
  case "$a" in
    --asan) asan=1 ;;
    --no-widgets) widgets=0 ;;
    *) args+=("$a") ;;
  esac
done
# The normal build builds the benchmarks too: what they run with comes along.
[ $asan -eq 1 ] || QZ_PACKAGES+=("${QZ_BENCH_PACKAGES[@]}")
qz_install_deps
export QT_QPA_PLATFORM=offscreen
# The tests' temporary databases go to memory when it can hold them: a disk
# sync per commit was most of their waiting. Removed when the run ends.
if [ -z "${QZ_TEST_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  QZ_TEST_TMPDIR=$(mktemp -d /dev/shm/qz-tests.XXXXXX)
  trap 'rm -rf "$QZ_TEST_TMPDIR"' EXIT
fi
[ -n "${QZ_TEST_TMPDIR:-}" ] && export TMPDIR="$QZ_TEST_TMPDIR"
# Each test program runs as a few processes that share its tests out, not as
# a process per test (see tests/CMakeLists.txt); cmake -DQZ_TEST_SHARDS=0 on
# the build folder gives one ctest entry per test again.
options=(-DQZ_TEST_SHARDS=4)
# Said each time: a build folder configured once with it keeps no memory of
# an environment that no longer asks for it.
options+=(-DQZ_WERROR="$([ "${QZ_WERROR:-0}" = 1 ] && echo ON || echo OFF)")
if [ $asan -eq 1 ]; then
  BUILD="${QZ_ASAN_BUILD_DIR:-$QZ_ROOT/build-asan}"
  qz_configure "$BUILD" -DQZ_SANITIZE=ON -DQZ_BUILD_BENCH=OFF "${options[@]}"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$QZ_ROOT/tools/lsan.supp:print_suppressions=0"
  if [ $widgets -eq 0 ]; then
    qz_build "$BUILD" test_platform_data test_platform_services
    args+=(-R '^platform_(data|services)\.')
  else
    qz_build "$BUILD"
  fi
else
  BUILD="${QZ_BUILD_DIR:-$QZ_ROOT/build}"
  qz_configure "$BUILD" "${options[@]}"
  qz_build "$BUILD"
fi
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "${args[@]}"
