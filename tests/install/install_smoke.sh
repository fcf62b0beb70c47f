#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts what was installed there.
#   install_smoke.sh <build folder> [cmake]
# The window program has no way to end by itself, so it runs offscreen until it has built its
# main window and is then stopped. "Still running" alone would also hold for a program that
# sits in its error box after a failed start-up, so the proof is the first thumbnail request:
# it is made only once the window is complete. Its address is a named pipe below the prefix,
# and opening that pipe for writing returns only when the program opens it for reading.
set -euo pipefail
build=$1
cmake=${2:-cmake}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-install.XXXXXX")
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$prefix"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/zelvaro bin/zelvaro-cli \
            share/zelvaro/assets/zelvaro-logo.png share/zelvaro/assets/zelvaro.ico \
            share/applications/zelvaro.desktop \
            share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/zelvaro.png; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# Nothing beside the installed program: the logo has to come from the data folder.
[ ! -e "$prefix/bin/assets" ] || fail "an assets folder beside the installed program"
grep -qx 'Exec=zelvaro' "$prefix/share/applications/zelvaro.desktop" || fail "desktop file: Exec"
grep -qx 'Icon=zelvaro' "$prefix/share/applications/zelvaro.desktop" || fail "desktop file: Icon"

sky="$prefix/sky"
mkdir -p "$sky/hips-image-services"
mkfifo "$sky/hips-image-services/hips2fits"
QT_QPA_PLATFORM=offscreen \
ZELVARO_OPENNGC_URL="file://$prefix/missing/NGC.csv" \
ZELVARO_HIPS2FITS_URL="file://$sky" \
ZELVARO_NOMINATIM_URL="http://127.0.0.1:9" \
ZELVARO_WIKIPEDIA_URL="http://127.0.0.1:9" \
    "$prefix/bin/zelvaro" &
pid=$!
timeout 20 bash -c 'exec 3>"$1"' _ "$sky/hips-image-services/hips2fits" \
    || fail "the installed zelvaro did not finish its main window (no thumbnail request)"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the installed zelvaro ended on its own"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

plan=$(ZELVARO_OPENNGC_URL="file://$prefix/missing/NGC.csv" \
       "$prefix/bin/zelvaro-cli" nachtplan --datum 2026-08-02 --ohne-katalogdaten) \
    || fail "the installed zelvaro-cli failed"
case "$plan" in
    '['*'"id": "M94"'*) ;;
    *) fail "the installed zelvaro-cli printed no night plan" ;;
esac
echo "installed into $prefix and started: zelvaro, zelvaro-cli"
