#!/usr/bin/env bash
# Runs one test process of the sanitizer build (tests/CMakeLists.txt puts it
# before each test program there). LeakSanitizer's own check at process exit
# now and then dies by itself ("Tracer caught signal 11 ... LeakSanitizer has
# encountered a fatal error"): its tracer thread crashed before it looked at
# any memory, after every test had passed. Such a run alone is repeated, once,
# and says so; a leak found, a failed test, any other failure and a second
# such death still fail as they are.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if [ $rc -ne 0 ] &&
  grep -q 'LeakSanitizer has encountered a fatal error' "$out" &&
  ! grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$out" &&
  ! grep -q '^\[  FAILED  \]' "$out" &&
  grep -q '^\[  PASSED  \]' "$out"; then
  echo "sanitized-test: LeakSanitizer's exit check died by itself (no leak, no failed test); running once more"
  "$@"
  rc=$?
fi
exit $rc
