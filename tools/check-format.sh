#!/usr/bin/env bash
# Lists the C++ files that deviate from .clang-format and fails when there is
# one; with --fix, formats them in place instead. Files git tracks or would
# (untracked, not ignored).
#   tools/check-format.sh          check (CI)
#   tools/check-format.sh --fix    format the deviating files
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is missing (Debian package clang-format)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.inc' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done)
# Batches in parallel; each batch's names are written a line at a time, so the
# lines of parallel batches never mix.
mapfile -t deviating < <(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 sh -c \
  'clang-format --dry-run "$@" 2>&1 | sed -unE "s/^([^:]+):[0-9]+:[0-9]+: (warning|error): .*/\\1/p"' sh |
  sort -u)
[ ${#deviating[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${deviating[@]}"
  printf 'formatted %s\n' "${deviating[@]}"
  exit 0
fi
printf '%s\n' "${deviating[@]}"
echo "check-format: ${#deviating[@]} file(s) deviate from .clang-format (tools/check-format.sh --fix formats them)" >&2
exit 1
