#!/usr/bin/env bash
# Makes the README's screenshot of the altitude chart from the real program: the best objects
# of the Berlin winter night of 2026-12-15 (UTC offset 1.0), the first six rows selected and
# "Höhenverlauf anzeigen" chosen from the context menu; with a horizon file, that horizon loaded
# with "Horizont …" first. Needs what tools/screenshot.sh needs:
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/chart_screenshot.sh [docs/zelvaro-hoehenverlauf.png]
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/chart_screenshot.sh docs/zelvaro-horizont.png tests/data/horizon/garden.txt
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/zelvaro-hoehenverlauf.png}
horizon=${2:-}

# The program's settings (saved places) and its kept catalogue in a folder of their own,
# never the user's.
export XDG_CONFIG_HOME XDG_CACHE_HOME
XDG_CONFIG_HOME=$(mktemp -d)
XDG_CACHE_HOME=$XDG_CONFIG_HOME/cache
export ZELVARO_OPENNGC_URL="file://$PWD/tests/data/openngc/NGC.csv"
export ZELVARO_HIPS2FITS_URL=http://127.0.0.1:9 ZELVARO_NOMINATIM_URL=http://127.0.0.1:9

build/zelvaro &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
sleep 3
if [ -n "$horizon" ]; then
    xdotool mousemove 558 80; xdotool click 1; sleep 1     # "Horizont …"
    xdotool type "$(realpath "$horizon")"; xdotool key Return; sleep 1
fi
xdotool mousemove 853 141; xdotool click 1; sleep 0.3     # the date field
xdotool key ctrl+a; xdotool type 2026-12-15; sleep 0.3
xdotool mousemove 1058 111; xdotool click 1; sleep 0.3      # UTC
xdotool key ctrl+a; xdotool type 1.0; sleep 0.3
xdotool mousemove 189 248; xdotool click 1; sleep 0.3      # "Nur beste Objekte"
xdotool mousemove 1010 203; xdotool click 1; sleep 2       # "Nachtplan erstellen"
window=$(xdotool search --name '^Zelvaro 1\.0\.0$' | head -1)
xdotool windowsize "$window" 1900 900; sleep 1.5
xdotool mousemove 448 333; xdotool click 1; sleep 0.3      # first row, "Objekt" cell
xdotool keydown shift; xdotool mousemove 448 782; xdotool click 1; xdotool keyup shift; sleep 0.3
xdotool mousemove 448 510; xdotool click 3; sleep 0.5      # context menu of a selected row
xdotool mousemove 470 522; xdotool click 1; sleep 1.5      # "Höhenverlauf anzeigen"
chart=$(xdotool search --name '^Höhenverlauf' | head -1)
xdotool mousemove 0 1070; sleep 0.5
mkdir -p "$(dirname "$out")"
xwd -id "$chart" -silent | convert xwd:- "$out"
echo "$out"
