#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with the packaged clang (build-fuzz/;
# installed with the build's packages when missing) and runs each
# for SECONDS (600 unless told), printing its executions, its coverage and any
# crash, hang or sanitizer report, whose input is kept in tests/fuzz/crashes/.
#   tools/fuzz.sh [SECONDS] [TARGET...]     targets: rtf sentencia lote parametros ini
#                                           consultas comanderas reporte pipes numeros
#                                           literales formas grilla planilla
# QZ_FUZZ_JOBS targets run at once (1 unless told); QZ_FUZZ_BUILD_DIR the build folder;
# QZ_FUZZ_NO_BUILD=1 runs the targets as last built; QZ_FUZZ_TIMEOUT the seconds an input
# may take before it counts as a hang (1 unless told: raise it on a loaded machine, and replay
# a reported hang alone, `build-fuzz/fuzz/fuzz_TARGET FILE`, before taking it for one).
# A kept input becomes a regression file: copy it to tests/fuzz/regresion/TARGET/
# once mended; the normal tests replay that folder through the same reader.
set -uo pipefail
QZ_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$QZ_ROOT/tools/deps.sh"
SECONDS_EACH=${1:-600}
shift $(( $# > 0 ? 1 : 0 ))
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(rtf sentencia lote parametros ini consultas comanderas reporte pipes numeros literales formas grilla
  planilla)
BUILD="${QZ_FUZZ_BUILD_DIR:-$QZ_ROOT/build-fuzz}"
JOBS=${QZ_FUZZ_JOBS:-1}
FUZZ="$QZ_ROOT/tests/fuzz"

if [ -z "${QZ_FUZZ_NO_BUILD:-}" ]; then
  QZ_PACKAGES+=("${QZ_FUZZ_PACKAGES[@]}")
  qz_install_deps
  CC=clang CXX=clang++ qz_configure "$BUILD" -DQZ_FUZZ=ON -DQZ_BUILD_TESTS=OFF -DQZ_BUILD_BENCH=OFF ||
    exit 1
  cmake --build "$BUILD" -j "${QZ_JOBS:-3}" $(printf -- '--target fuzz_%s ' "${TARGETS[@]}") || exit 1
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$QZ_ROOT/tools/lsan.supp:print_suppressions=0"
mkdir -p "$FUZZ/crashes" "$BUILD/fuzz-log"

# One target: a working corpus grown from the seeds, the format's dictionary
# when there is one, inputs over 1 s reported as hangs.
run_target() {
  local t=$1 corpus="$BUILD/fuzz-corpus/$1" log="$BUILD/fuzz-log/$1.log" dict=()
  mkdir -p "$corpus"
  case $t in
    rtf) dict=(-dict="$FUZZ/dict/rtf.dict") ;;
    sentencia | lote | literales | formas | grilla) dict=(-dict="$FUZZ/dict/sql.dict") ;;
  esac
  "$BUILD/fuzz/fuzz_$t" "$corpus" "$FUZZ/corpus/$t" "${dict[@]}" -max_total_time="$SECONDS_EACH" \
    -timeout="${QZ_FUZZ_TIMEOUT:-1}" -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$FUZZ/crashes/$t-" >"$log" 2>&1
  local rc=$?
  local execs cov crash
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  crash=$(grep -o "Test unit written to .*" "$log" | sed 's/Test unit written to //')
  printf '%-11s executions %-10s %-22s %s\n' "$t" "${execs:-?}" "${cov:-}" \
    "$([ $rc -eq 0 ] && echo clean || echo "FAILED: ${crash:-see $log}")"
  [ $rc -eq 0 ] || grep -m3 -E 'ERROR|Regla rota|runtime error|timeout' "$log" | sed 's/^/    /'
  return $rc
}

failed=0
running=0
for t in "${TARGETS[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ $running -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
