#!/usr/bin/env bash
# Builds the program (not the tests or benchmarks) and starts it on the
# embedded demo database. An optional first argument chooses the program:
# "mantenimiento" (the programme editor, the default), "equipos" (the
# equipment master) or "diarios" (the daily task entry). Any further
# arguments are the program's parameter string, in place of the demo one.
set -euo pipefail
QZ_ROOT=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: the program needs a graphical session (no DISPLAY is set); on a machine without one use: xvfb-run -a ./run.sh" >&2
  exit 1
fi
source "$QZ_ROOT/tools/deps.sh"
qz_install_deps
BUILD="${QZ_BUILD_DIR:-$QZ_ROOT/build}"
# A configured build folder re-runs CMake by itself when a CMakeLists.txt changed.
[ -f "$BUILD/CMakeCache.txt" ] || qz_configure "$BUILD"
PROGRAMA=mantenimiento
if [ "${1:-}" = equipos ] || [ "${1:-}" = mantenimiento ] || [ "${1:-}" = diarios ]; then
  PROGRAMA=$1
  shift
fi
qz_build "$BUILD" "$PROGRAMA"
[ $# -gt 0 ] || set -- "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=; @Caja=1;"
exec "$BUILD/bin/$PROGRAMA" "$@"
