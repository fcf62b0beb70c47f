#!/usr/bin/env bash
# A mistyped mode of setup.sh prints the usage and exits with 2 before it asks the package
# system anything: the package tools here only record that they were called.
# Usage: setup_mode.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
tools="$(mktemp -d)"
trap 'rm -rf "$tools"' EXIT
for tool in apt-get sudo dpkg-query cmake; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/called"\nexit 1\n' "$tool" "$tools" > "$tools/$tool"
    chmod +x "$tools/$tool"
done
usage="Aufruf: ./setup.sh [run|test|bench|fuzz [SEKUNDEN] [ZIEL …]|package|ekos-check|windows|windows-test]"
fail() { echo "FEHLER: $*" >&2; exit 1; }

for mode in tset --help windows-tests TEST; do
    err="$(PATH="$tools:$PATH" bash "$source_dir/setup.sh" "$mode" 2>&1 >/dev/null)"
    status=$?
    [ "$status" -eq 2 ] || fail "setup.sh $mode: Status $status statt 2"
    [ "$err" = "$usage" ] || fail "setup.sh $mode: »$err« statt der Aufrufzeile"
    [ ! -e "$tools/called" ] || fail "setup.sh $mode rief: $(cat "$tools/called")"
done
echo "ok"
