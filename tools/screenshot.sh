#!/usr/bin/env bash
# Makes the README's screenshot from the real program: a planned night for Berlin on
# 2026-08-02 with the OpenNGC file of the test data, sky thumbnails left as placeholders.
# Needs a build (./setup.sh test or ninja -C build) and xvfb, xdotool and
# imagemagick:
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/screenshot.sh [docs/zelvaro-plan.png] [scale]
# A scale of 2 shows the window at 200 % (the screen then needs 3840x2160).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/zelvaro-plan.png}
scale=${2:-1}
width=1900
height=900

# The program's settings (saved places) and its kept catalogue in a folder of their own,
# never the user's.
export XDG_CONFIG_HOME XDG_CACHE_HOME
XDG_CONFIG_HOME=$(mktemp -d)
XDG_CACHE_HOME=$XDG_CONFIG_HOME/cache
export ZELVARO_OPENNGC_URL="file://$PWD/tests/data/openngc/NGC.csv"
# No sky images and no place search: both addresses refuse at once.
export ZELVARO_HIPS2FITS_URL=http://127.0.0.1:9 ZELVARO_NOMINATIM_URL=http://127.0.0.1:9
[ "$scale" = 1 ] || export QT_SCALE_FACTOR="$scale"

build/zelvaro &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
sleep 3
at() { xdotool mousemove $(($1 * scale)) $(($2 * scale)); }
# The date field has the focus at the start; Enter in it makes the plan.
xdotool key ctrl+a; xdotool type 2026-08-02; sleep 0.3
xdotool key Return; sleep 2
window=$(xdotool search --name '^Zelvaro 1\.0\.0$' | head -1)
xdotool windowsize "$window" $((width * scale)) $((height * scale)); sleep 1.5
# Hover pop-ups come out black in a capture without a window manager: keep the pointer off.
xdotool mousemove 0 $((height * scale + 20)); sleep 0.5
mkdir -p "$(dirname "$out")"
import -window root -crop $((width * scale))x$((height * scale))+0+0 +repage "$out"
echo "$out"
