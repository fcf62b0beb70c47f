#!/usr/bin/env bash
# Starts zelvaro.exe under Wine, plans tonight's Berlin night through the keyboard (Enter in a
# field of the form) and saves the screen. Fails when the table did not change.
# Usage: plan_screenshot.sh EXE SCREEN_XWD PNG   (SCREEN_XWD: the file of Xvfb -fbdir)
set -uo pipefail
exe="$1" screen="$2" png="$3"
here="$(cd "$(dirname "$0")" && pwd)"
wine="$(command -v wine || echo /usr/lib/wine/wine64)"
"$wine" "$exe" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
window="$(timeout 120 xdotool search --sync --name '^Zelvaro' | head -1)"
[ -n "$window" ] || { echo "Kein Fenster von zelvaro.exe" >&2; exit 1; }
sleep 5
python3 "$here/xwd_to_png.py" "$screen" "${png%.png}-vorher.png"
# The focus starts in the date field, where Enter plans.
xdotool key --window "$window" Return
sleep 8
python3 "$here/xwd_to_png.py" "$screen" "$png"
echo "Bildschirmfoto: $png"
# The planned table draws the night bars: far more than a few pixels change.
python3 - "${png%.png}-vorher.png" "$png" <<'PY'
import sys, zlib
def pixels(path):
    data = open(path, "rb").read()
    return zlib.decompress(data[data.index(b"IDAT") + 4:data.index(b"IEND") - 8])
before, after = pixels(sys.argv[1]), pixels(sys.argv[2])
changed = sum(a != b for a, b in zip(before, after))
print(f"{changed} Bytes des Bildes geändert")
sys.exit(0 if changed > 100000 else 1)
PY
