#!/usr/bin/env bash
# Builds the program and starts it on the embedded demo database.
set -euo pipefail
QZ_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QZ_ROOT/tools/deps.sh"
qz_install_deps
BUILD="${QZ_BUILD_DIR:-$QZ_ROOT/build}"
qz_build "$BUILD"
exec "$BUILD/bin/mantenimiento" "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=; @Caja=1;" "$@"
