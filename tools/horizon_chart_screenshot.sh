#!/usr/bin/env bash
# Makes the README's screenshot of the altitude chart behind a horizon: the garden horizon of
# the test data loaded with "Horizont …", then the best objects of the Berlin winter night of
# 2026-12-15 charted as in tools/chart_screenshot.sh. Settings go to a folder of their own.
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/horizon_chart_screenshot.sh [docs/zelvaro-horizont.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/zelvaro-horizont.png}

export XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)
export ZELVARO_OPENNGC_URL="file://$PWD/tests/data/openngc/NGC.csv"
export ZELVARO_HIPS2FITS_URL=http://127.0.0.1:9 ZELVARO_NOMINATIM_URL=http://127.0.0.1:9

build/zelvaro &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
sleep 3
xdotool mousemove 558 80; xdotool click 1; sleep 1         # "Horizont …"
xdotool type "$PWD/tests/data/horizon/garden.txt"; xdotool key Return; sleep 1
xdotool mousemove 853 141; xdotool click 1; sleep 0.3      # the date field
xdotool key ctrl+a; xdotool type 2026-12-15; sleep 0.3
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
