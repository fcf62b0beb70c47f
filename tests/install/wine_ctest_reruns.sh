#!/usr/bin/env bash
# The Wine test runner runs a test again that timed out (Wine hangs at a program's start or
# end) or whose output shows Wine failing, but never one that failed or crashed by itself. A small ctest project stands in for the test programs.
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
add_test(NAME Wine.LosesItsServerOnce COMMAND sh -c "echo run >> $work/lost; [ \\\$(wc -l < $work/lost) -gt 1 ] || { echo 'wine client error:3c: recvmsg: Connection reset by peer'; exit 1; }")
add_test(NAME Fault.CrashesUnderWine COMMAND sh -c "echo run >> $work/page; echo 'wine: Unhandled page fault on read access to 0000000000000000'; exit 5")
add_test(NAME Fault.Fails COMMAND sh -c "echo run >> $work/fault; exit 1")
add_test(NAME Fault.Crashes COMMAND sh -c "echo run >> $work/crash; kill -SEGV \\\$\\\$")
CMAKE
cmake -S "$work" -B "$work/build" >/dev/null || fail "cmake"
runs() { wc -l < "$work/$1"; }

err="$(python3 "$source_dir/packaging/windows/wine_ctest.py" "$work/build" 2 2>&1 >/dev/null)"
[ $? -eq 1 ] || fail "Status statt 1"
[ "$(runs hang)" -eq 2 ] || fail "der hängende Test lief $(runs hang)-mal statt zweimal"
[ "$(runs lost)" -eq 2 ] || fail "der Test ohne Wine-Server lief $(runs lost)-mal statt zweimal"
for name in ok fault crash page; do [ "$(runs $name)" -eq 1 ] || fail "$name lief $(runs $name)-mal"; done
faults="$(echo "$err" | sed -n 's/^Programmfehler (nicht wiederholt): //p' | tr ',' '\n' | tr -d ' ' | sort | tr '\n' ' ')"
[ "$faults" = "Fault.Crashes Fault.CrashesUnderWine Fault.Fails " ] || fail "Meldung »$err«"

# Only failures of Wine that pass on a later run: success.
rm -f "$work/hang" "$work/lost"
python3 "$source_dir/packaging/windows/wine_ctest.py" "$work/build" 2 -R '^(Hang|Ok|Skip|Wine)\.' >/dev/null 2>&1 ||
    fail "was beim zweiten Lauf besteht, gilt als Fehler"
echo "ok"
