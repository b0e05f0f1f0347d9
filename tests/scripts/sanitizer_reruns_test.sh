#!/usr/bin/env bash
# scripts/sanitizer-reruns over made-up outputs of a failed sanitized CTest run: which failed entries
# may run once more (only programs every test of which passed and at whose end the leak checker itself
# crashed), and when the stage must fail instead.
#
#   tests/scripts/sanitizer_reruns_test.sh scripts/sanitizer-reruns
set -uo pipefail
decisao=${1:?the script under test}
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

# What a test program prints, by how its run went.
saida() {
  case $1 in
  passou)
    printf '%s\n' '[==========] 3 tests from 1 test suite ran. (120 ms total)' '[  PASSED  ] 3 tests.'
    ;;
  falhou)
    printf '%s\n' 'x_test.cpp:12: Failure' 'Expected equality of these values:' \
      '[==========] 3 tests from 1 test suite ran. (120 ms total)' '[  PASSED  ] 2 tests.' \
      '[  FAILED  ] 1 test, listed below:' '[  FAILED  ] Suite.Case' '' ' 1 FAILED TEST'
    ;;
  queda)
    printf '%s\n' '==4711==LeakSanitizer has encountered a fatal error.' \
      '==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1' \
      '==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)'
    ;;
  asan)
    printf '%s\n' '==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010' \
      'SUMMARY: AddressSanitizer: heap-use-after-free x.cpp:3 in f'
    ;;
  esac
}

# A run's output: each entry as "name|status|what its program printed" (what: parts of saida joined
# by +); the passed ones print nothing more.
ctest() {
  local i=0 entrada nome estado partes parte falhas=()
  echo "Test project /tmp/build-test"
  for entrada in "$@"; do
    i=$((i + 1))
    IFS="|" read -r nome estado partes <<<"$entrada"
    printf '        Start %3d: %s\n' "$i" "$nome"
    if [[ $estado == Passed ]]; then
      printf '%3d/%d Test  #%d: %s ........   Passed    1.20 sec\n' "$i" $# "$i" "$nome"
      continue
    fi
    printf '%3d/%d Test  #%d: %s ........***%s   3.40 sec\n' "$i" $# "$i" "$nome" "$estado"
    echo 'Running main() from /usr/src/googletest/googletest/src/gtest_main.cc'
    for parte in ${partes//+/ }; do saida "$parte"; done
    echo
    falhas+=("$(printf '\t%3d - %s (%s)' "$i" "$nome" "$estado")")
  done
  echo
  printf '%d%% tests passed, %d tests failed out of %d\n' $((100 * ($# - ${#falhas[@]}) / $#)) ${#falhas[@]} $#
  echo
  echo 'Total Test time (real) =  10.00 sec'
  echo
  if ((${#falhas[@]} > 0)); then
    echo 'The following tests FAILED:'
    printf '%s\n' "${falhas[@]}"
    echo 'Errors while running CTest'
  fi
}

passaram=0
falharam=0
# caso NAME EXPECTED-STATUS EXPECTED-NAMES-TO-RERUN ENTRY...
caso() {
  local nome=$1 esperado=$2 reexecutar=$3
  shift 3
  ctest "$@" >"$pasta/saida.log"
  local visto estado
  visto=$("$decisao" "$pasta/saida.log" 2>"$pasta/erros")
  estado=$?
  if [[ $estado -eq $esperado && $visto == "$reexecutar" ]]; then
    passaram=$((passaram + 1))
    echo "ok - $nome"
  else
    falharam=$((falharam + 1))
    echo "not ok - $nome: ended with $estado (expected $esperado), to run again [${visto//$'\n'/ }]" \
      "(expected [${reexecutar//$'\n'/ }]); it said: $(tr '\n' ' ' <"$pasta/erros")"
  fi
}

caso "a program whose checker crashed after its tests passed runs again" 0 "ui_tests_A" \
  "model_tests|Passed" "ui_tests_A|Failed|passou+queda"
caso "two such programs run again" 0 $'delivery_tests_3\nui_tests_B' \
  "delivery_tests_3|Failed|passou+queda" "ui_tests_A|Passed" "ui_tests_B|Failed|passou+queda"
caso "a program that failed a test and whose checker then crashed fails the stage" 1 "" \
  "ui_tests_A|Failed|falhou+queda"
caso "a plain failure fails the stage" 1 "" "ui_tests_A|Failed|falhou"
caso "a mix of a crash after passing tests and a plain failure fails the stage" 1 "" \
  "ui_tests_A|Failed|passou+queda" "ui_tests_B|Failed|falhou"
caso "a mix of a crash after passing tests and one after a failed test fails the stage" 1 "" \
  "ui_tests_A|Failed|passou+queda" "ui_tests_B|Failed|falhou+queda"
caso "a sanitizer's report before the checker crashed fails the stage" 1 "" \
  "ui_tests_A|Failed|asan+passou+queda"
caso "a program that failed after its tests passed, its checker not crashed, fails the stage" 1 "" \
  "ui_tests_A|Failed|passou"
caso "a program cut off by its timeout fails the stage" 1 "" "ui_tests_A|Timeout|queda"
caso "a program that crashed fails the stage" 1 "" "ui_tests_A|Exception: SegFault|passou+queda"
caso "a run that failed with no failed test named fails the stage" 1 "" "model_tests|Passed"

echo "$passaram passed, $falharam failed"
[[ $falharam -eq 0 ]]
