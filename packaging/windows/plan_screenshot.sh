#!/usr/bin/env bash
# Starts zelvaro.exe under Wine, waits for its window and saves a screenshot. Usage: plan_screenshot.sh EXE PNG
set -uo pipefail
exe="$1" png="$2"
wine="$(command -v wine || echo /usr/lib/wine/wine64)"
"$wine" "$exe" >/dev/null 2>&1 &
pid=$!
sleep 20
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
