#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only when one of them is missing, and builds. Sourced by run.sh and test.sh.
QZ_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev unixodbc-dev odbcinst libsqliteodbc tdsodbc
  libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libhunspell-dev hunspell-es
  unzip poppler-utils python3
  qt6-serialport-dev socat
  qt6-translations-l10n
)
# What the checks of .ci/run need besides (tools/check-*; python3 is in the
# list above, for the check test.sh runs).
QZ_CHECK_PACKAGES=(clang-format)
# What the benchmarks need besides, to run every line: valgrind, whose
# callgrind counts the instructions of DataLayerBench's integer select.
# Installed by test.sh with the normal build, which builds the benchmarks.
QZ_BENCH_PACKAGES=(valgrind)
# What tools/fuzz.sh needs besides: the packaged clang and its libFuzzer and
# sanitizer runtimes.
QZ_FUZZ_PACKAGES=(clang libclang-rt-dev)
qz_install_deps() {
  # One dpkg-query for the whole list: a start with nothing missing stays quick.
  local -A presentes=()
  local p missing=()
  while read -r p; do presentes[$p]=1; done < <(
    dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${QZ_PACKAGES[@]}" 2>/dev/null | sed -n 's/^ii *//p')
  for p in "${QZ_PACKAGES[@]}"; do
    [ -n "${presentes[$p]:-}" ] || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}
# qz_configure DIR [cmake arguments...]: compiles through ccache when it is there,
# so a machine that built before rebuilds only what changed. The cache keys on
# paths relative to the checkout, so a clone in another folder (CI's) is served
# by what this one compiled. Precompiled headers (QZ_PCH; -include of CMake's
# cmake_pch.hxx) are cached only with the sloppiness ccache asks for them.
# A new build folder gets Ninja; one configured before keeps its generator.
qz_configure() {
  local dir=$1; shift
  local options=()
  if command -v ccache >/dev/null; then
    local launcher="env;CCACHE_BASEDIR=$QZ_ROOT;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache"
    options+=("-DCMAKE_C_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
  fi
  [ -f "$dir/CMakeCache.txt" ] || options+=(-G Ninja)
  cmake -S "$QZ_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" "$@" >/dev/null
}
# qz_build DIR [targets...]: everything when no target is named.
qz_build() {
  local dir=$1; shift
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}
