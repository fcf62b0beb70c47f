#!/usr/bin/env bash
# Makes the README's screenshot of the altitude chart from the real program: the Berlin winter
# night of 2026-12-15, the first six rows selected and "Höhenverlauf anzeigen" chosen from
# the row menu, all by keyboard; with a horizon file, that horizon loaded
# with "Horizont …" first. Needs a build, xvfb, xdotool and imagemagick:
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
# The date field has the focus at the start, and Enter in it makes the plan; the zone gives
# the winter offset of its own.
xdotool key ctrl+a; xdotool type 2026-12-15; sleep 0.3
xdotool key Return; sleep 2
window=$(xdotool search --name '^Zelvaro 1\.0\.0$' | head -1)
xdotool windowsize "$window" 1900 900; sleep 1.5
xdotool mousemove 448 800; xdotool click 1; sleep 0.3      # into the table
xdotool key Home; for i in 1 2 3 4 5; do xdotool key shift+Down; done; sleep 0.3
xdotool key Menu; sleep 0.5; xdotool key Down Return; sleep 1.5  # "Höhenverlauf anzeigen" of the six
chart=$(xdotool search --name '^Höhenverlauf' | head -1)
xdotool mousemove 0 1070; sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$chart" "$out"
echo "$out"
