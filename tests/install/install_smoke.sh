#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks the desktop files, and starts what was
# installed there.
#   install_smoke.sh <build folder> [cmake]
# The window program has no way to end by itself, so it runs offscreen until it has built its
# main window and is then stopped. "Still running" alone would also hold for a program that
# sits in its error box after a failed start-up, so the proof is the first thumbnail request:
# it is made only once the window is complete. A stand-in sky service on 127.0.0.1 (python3)
# notes it in a file.
set -euo pipefail
build=$1
cmake=${2:-cmake}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-install.XXXXXX")
pid=""
sky=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    if [ -n "$sky" ]; then kill "$sky" 2>/dev/null; wait "$sky" 2>/dev/null || true; fi
    rm -rf "$prefix"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

id=org.example.zelvaro.Zelvaro
desktop_file="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
for file in bin/zelvaro bin/zelvaro-cli \
            share/zelvaro/assets/zelvaro-logo.png share/zelvaro/assets/zelvaro.ico share/zelvaro/assets/zone1970.tab \
            "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/zelvaro.png \
            share/icons/hicolor/scalable/apps/zelvaro.svg \
            share/man/man1/zelvaro.1.gz share/man/man1/zelvaro-cli.1.gz \
            share/doc/zelvaro/copyright share/doc/zelvaro/changelog.gz \
            share/bash-completion/completions/zelvaro-cli; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# Nothing beside the installed program: the logo has to come from the data folder.
[ ! -e "$prefix/bin/assets" ] || fail "an assets folder beside the installed program"
grep -qx 'Exec=zelvaro' "$desktop_file" || fail "desktop file: Exec"
grep -qx 'Icon=zelvaro' "$desktop_file" || fail "desktop file: Icon"
grep -qx 'StartupNotify=true' "$desktop_file" || fail "desktop file: StartupNotify"
grep -qx 'StartupWMClass=Zelvaro' "$desktop_file" || fail "desktop file: StartupWMClass"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "metainfo: no launchable for $id.desktop"
# Beside every German text of the menus an English one; the release says what it brings.
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=." "$desktop_file" || fail "desktop file: no $key"
    grep -q "^$key\[en\]=." "$desktop_file" || fail "desktop file: no $key[en]"
done
for element in summary p caption; do
    [ "$(grep -c "<$element>" "$metainfo")" = "$(grep -c "<$element xml:lang=\"en\">" "$metainfo")" ] \
        || fail "metainfo: not every <$element> has an English twin"
done
grep -q '<url type="help">https://' "$metainfo" || fail "metainfo: no help address"
sed -n '/<release /,/<\/release>/p' "$metainfo" | grep -q '<p>' || fail "metainfo: the release has no description"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/zelvaro.svg" || fail "SVG icon: no <svg>"
for page in zelvaro zelvaro-cli; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^$page \\\\- " \
        || fail "manual page $page(1): no name line"
done

# The desktop's own checkers, where they are installed (setup.sh test installs them). Any
# finding fails, hints included; the screenshot's address is not fetched.
checked=""
if command -v desktop-file-validate >/dev/null; then
    found=$(desktop-file-validate "$desktop_file" 2>&1) || fail "desktop-file-validate: $found"
    [ -z "$found" ] || fail "desktop-file-validate: $found"
    checked+=" desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    found=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $found"
    checked+=" appstreamcli"
fi
if command -v man >/dev/null; then
    for page in zelvaro zelvaro-cli; do
        found=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z \
                "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || fail "man $page: $found"
        [ -z "$found" ] || fail "man $page: $found"
    done
    checked+=" man"
fi

asked="$prefix/sky-asked"
python3 - "$asked" >"$prefix/sky-port" <<'PY' &
import http.server, sys
class Sky(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith('/hips-image-services/hips2fits?'):
            open(sys.argv[1], 'w').close()
        self.send_error(404)
    def log_message(self, *args): pass
server = http.server.HTTPServer(('127.0.0.1', 0), Sky)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
sky=$!
waited=0
until [ -s "$prefix/sky-port" ]; do
    [ $waited -lt 100 ] || fail "the stand-in sky service did not start"
    sleep 0.1; waited=$((waited + 1))
done
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" XDG_CACHE_HOME="$prefix/cache" \
ZELVARO_OPENNGC_URL="file://$prefix/missing/NGC.csv" \
ZELVARO_HIPS2FITS_URL="http://127.0.0.1:$(cat "$prefix/sky-port")" \
ZELVARO_NOMINATIM_URL="http://127.0.0.1:9" \
ZELVARO_WIKIPEDIA_URL="http://127.0.0.1:9" \
    "$prefix/bin/zelvaro" &
pid=$!
waited=0
until [ -e "$asked" ]; do
    [ $waited -lt 200 ] || fail "the installed zelvaro did not finish its main window (no thumbnail request)"
    sleep 0.1; waited=$((waited + 1))
done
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
echo "installed into $prefix and started: zelvaro, zelvaro-cli; checked by:${checked:- nothing}"
