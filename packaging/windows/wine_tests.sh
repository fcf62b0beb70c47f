#!/usr/bin/env bash
# The Windows tests under Wine, on the X display xvfb-run gives (called by windows.sh):
# the ZIP file packed twice, the test programs through ctest, zelvaro-cli.exe against the Linux
# build, and zelvaro.exe from the packed folder with a screenshot, and the installer. Usage: wine_tests.sh BUILD QT PACKAGE SETUP
set -uo pipefail
build="$1" qt="$2" package="$3" setup="$4"
here="$(cd "$(dirname "$0")" && pwd)"
wine="$(command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A prefix of its own per run; no download of Mono or Gecko, which would stall without internet.
export WINEPREFIX
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-wine.XXXXXX")"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
echo "== Wine-Umgebung $WINEPREFIX"
timeout 300 "$wine" wineboot --init >/dev/null 2>&1 || { echo "wineboot fehlgeschlagen" >&2; exit 1; }
# The test programs find the Qt libraries and the MinGW runtime on WINEPATH. Wine 8 passes no
# QT_ variable to a Windows program, so the plug-in folder goes into the prefix's registry.
export WINEPATH
WINEPATH="$(windows_path "$qt/bin");$(windows_path /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(windows_path /usr/x86_64-w64-mingw32/lib)"
"$wine" reg add 'HKCU\Environment' /v QT_PLUGIN_PATH /t REG_SZ /d "$(windows_path "$qt/plugins")" /f >/dev/null 2>&1
# Until the new prefix's own processes (its desktop, its services) have ended, the first window
# tests lose key and pointer events to them (a dozen failed so, every time): wait for their end.
timeout 120 "$wineserver" -w || echo "Wine-Umgebung nach 120 s noch nicht zur Ruhe gekommen; weiter." >&2
# The stand-in for N.I.N.A. where the real one installs.
nina="$WINEPREFIX/drive_c/Program Files/N.I.N.A. - Nighttime Imaging 'N' Astronomy"
mkdir -p "$nina" && cp "$build/tests/NINA.exe" "$nina/"

failed=()
step() {  # name, then the command
    local name="$1"
    shift
    echo "== $name"
    "$@" || failed+=("$name")
}

# Few parallel jobs: several Wine programs starting at once have hung at start-up, and now and
# then one hangs at its end after its test passed or loses its server. wine_ctest.py runs such
# a test again, never one that failed by itself. ZELVARO_WINE_TESTS, a ctest pattern, picks tests for a quicker run.
step "ZIP-Datei zweimal gepackt: dieselben Bytes" "$here/zip_twice.sh" "$build" "$package"
step "Tests unter Wine" python3 "$here/wine_ctest.py" "$build" 120 ${ZELVARO_WINE_TESTS:+-R "$ZELVARO_WINE_TESTS"}
step "zelvaro-cli.exe gegen den Linux-Build" python3 "$here/compare_cli.py" build/zelvaro-cli \
    "$wine" "$build/zelvaro-cli.exe" "$build/cli-vergleich"
step "zelvaro.exe plant eine Nacht" "$here/plan_screenshot.sh" "$build/$package/zelvaro.exe" \
    "$build/xvfb/Xvfb_screen0" "$build/zelvaro-wine.png"
# Last: it takes the test libraries' plug-in folder out of the prefix.
step "Installationsprogramm: still installieren, umziehen, deinstallieren; über die Seiten, Start als Benutzer" \
    "$here/installer_test.sh" \
    "$build/$setup" "$build/$package"

if [ ${#failed[@]} -gt 0 ]; then
    printf 'Fehlgeschlagen: %s\n' "${failed[@]}" >&2
    exit 1
fi
