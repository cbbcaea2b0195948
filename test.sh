#!/usr/bin/env bash
# Builds the program and runs every test (offscreen). Non-zero on any failure.
set -euo pipefail
QZ_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QZ_ROOT/tools/deps.sh"
qz_install_deps
BUILD="${QZ_BUILD_DIR:-$QZ_ROOT/build}"
qz_build "$BUILD"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
