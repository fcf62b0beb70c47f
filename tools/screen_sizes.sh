#!/usr/bin/env bash
# Shows the program as it opens on a given screen, with a window manager, and captures the
# whole screen: a planned night for Berlin on 2026-08-02, sky images from a local stand-in
# server, and the hover tip of one table cell. Needs a build, xvfb, openbox, xdotool,
# imagemagick and python3:
#   xvfb-run -a -s "-screen 0 1366x768x24" tools/screen_sizes.sh docs/zelvaro-1366x768.png
#   QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 2560x1600x24" tools/screen_sizes.sh out.png
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?output file}
scale=${QT_SCALE_FACTOR:-1}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
# The program's settings and its kept catalogue in a folder of their own, never the user's.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

openbox >/dev/null 2>&1 & pids+=($!)
# Every sky image request gets the same soft blob.
convert -size 500x500 radial-gradient:'#c0a070'-'#05070f' -attenuate 0.3 +noise Gaussian "$work/sky.jpg"
python3 - "$work/sky.jpg" >"$work/port" <<'PY' & pids+=($!)
import http.server, sys
data = open(sys.argv[1], 'rb').read()
class Sky(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header('Content-Type', 'image/jpeg')
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    def log_message(self, *args): pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Sky)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
sleep 1
export ZELVARO_OPENNGC_URL="file://$PWD/tests/data/openngc/NGC.csv"
export ZELVARO_HIPS2FITS_URL="http://127.0.0.1:$(cat "$work/port")" ZELVARO_NOMINATIM_URL=http://127.0.0.1:9
build/zelvaro & pids+=($!)
sleep 3
window=$(xdotool search --name '^Zelvaro 1\.0\.0$' | head -1)
read -r left top < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
at() { xdotool mousemove $((left + $1 * scale)) $((top + $2 * scale)); }
# The date field has the focus at the start.
xdotool key ctrl+a; xdotool type 2026-08-02; sleep 0.3
xdotool key Return; sleep 3                            # Enter in a field makes the plan
at 1005 331; sleep 0.3; at 1007 333; sleep 1           # the tip of a cell
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "$out"
