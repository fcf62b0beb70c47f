#!/usr/bin/env bash
# Starts the window program on an X display of its own (Xvfb) and finds its main window by the
# class the desktop file names in StartupWMClass, as a shell does to give it its icon and pin.
# Skipped without xvfb-run, xdotool or xprop.
#   window_class.sh <zelvaro> <desktop file>
set -euo pipefail
program=$1 desktop_file=$2
for tool in xvfb-run xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$class" ] || { echo "FAIL: $desktop_file has no StartupWMClass" >&2; exit 1; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-class.XXXXXX")
trap 'rm -rf "$folder"' EXIT
# Settings and kept catalogue of its own; offline, so that the start-up does not wait for the
# catalogue file.
export XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache"
export ZELVARO_OPENNGC_URL="file://$folder/missing/NGC.csv" ZELVARO_HIPS2FITS_URL="http://127.0.0.1:9" \
       ZELVARO_NOMINATIM_URL="http://127.0.0.1:9" ZELVARO_WIKIPEDIA_URL="http://127.0.0.1:9"
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    "$1" -platform xcb &
    pid=$!
    # xdotool matches without regard to case; xprop gives the class as it is.
    window=$(timeout 30 xdotool search --sync --onlyvisible --class "^$2\$" 2>/dev/null | head -n 1) || true
    found=""
    [ -z "$window" ] || found=$(xprop -id "$window" WM_CLASS)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    case "$found" in
        *", \"$2\"") echo "the window of $1 has the class $2" ;;
        *) echo "FAIL: the window class is ${found:-not found}, the desktop file names $2" >&2; exit 1 ;;
    esac' _ "$program" "$class"
