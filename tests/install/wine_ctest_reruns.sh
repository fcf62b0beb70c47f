#!/usr/bin/env bash
# The Wine test runner runs a timed-out test again (Wine hangs at a program's start or end)
# but never a failed or crashed one. A small ctest project stands in for the test programs.
# Usage: wine_ctest_reruns.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

cat > "$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.21)
project(stand_in NONE)
enable_testing()
add_test(NAME Ok.Passes COMMAND sh -c "echo run >> $work/ok")
add_test(NAME Skip.IsSkipped COMMAND sh -c "echo SKIPPED")
set_tests_properties(Skip.IsSkipped PROPERTIES SKIP_REGULAR_EXPRESSION SKIPPED)
add_test(NAME Hang.OnceThenPasses COMMAND sh -c "echo run >> $work/hang; [ \\\$(wc -l < $work/hang) -gt 1 ] || sleep 30")
add_test(NAME Fault.Fails COMMAND sh -c "echo run >> $work/fault; exit 1")
add_test(NAME Fault.Crashes COMMAND sh -c "echo run >> $work/crash; kill -SEGV \\\$\\\$")
CMAKE
cmake -S "$work" -B "$work/build" >/dev/null || fail "cmake"
runs() { wc -l < "$work/$1"; }

err="$(python3 "$source_dir/packaging/windows/wine_ctest.py" "$work/build" 2 2>&1 >/dev/null)"
[ $? -eq 1 ] || fail "Status statt 1"
[ "$(runs hang)" -eq 2 ] || fail "der hängende Test lief $(runs hang)-mal statt zweimal"
for name in ok fault crash; do [ "$(runs $name)" -eq 1 ] || fail "$name lief $(runs $name)-mal"; done
[ "$err" = "Programmfehler (nicht wiederholt): Fault.Fails, Fault.Crashes" ] ||
    [ "$err" = "Programmfehler (nicht wiederholt): Fault.Crashes, Fault.Fails" ] || fail "Meldung »$err«"

# Only time-outs that pass on a later run: success.
rm -f "$work/hang"
python3 "$source_dir/packaging/windows/wine_ctest.py" "$work/build" 2 -R 'Hang|Ok|Skip' >/dev/null 2>&1 ||
    fail "ein Hänger, der beim zweiten Lauf besteht, gilt als Fehler"
echo "ok"
