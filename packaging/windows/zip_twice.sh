#!/usr/bin/env bash
# The ZIP file packed a second time from the same build, a second later, in another time zone
# and under another umask, is the same byte for byte as the first; its entries are in sorted
# order, all with the time of the last commit, and no file in it names the source or build
# folder. Usage: zip_twice.sh BUILD PACKAGE   (BUILD/PACKAGE.zip is the first packing)
set -uo pipefail
build="$(cd "$1" && pwd)" package="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
fail() { echo "FEHLER: $*" >&2; exit 1; }
first="$build/$package.zip"
[ -f "$first" ] || fail "kein $first"
again="$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-zip.XXXXXX")"
trap 'rm -rf "$again"' EXIT

sleep 1.1
(umask 077 && TZ=Pacific/Kiritimati "$here/pack_zip.sh" "$build" "$again/$package" "$again/$package.zip") ||
    fail "pack_zip.sh packte nicht ein zweites Mal"
if ! cmp -s "$first" "$again/$package.zip"; then
    diff <(unzip -Z -v "$first" | tail -n +2) <(unzip -Z -v "$again/$package.zip" | tail -n +2) | head -10 >&2
    fail "zweimal gepackt, zwei verschiedene ZIP-Dateien"
fi
names="$(unzip -Z1 "$first")"
[ "$names" = "$(LC_ALL=C sort <<<"$names")" ] || fail "die Einträge der ZIP-Datei sind nicht sortiert"
if epoch="$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null)" && [ -n "$epoch" ]; then
    # DOS times have two-second steps; zip rounds an odd second up.
    expected="$(TZ=UTC date -d "@$((epoch + epoch % 2))" +%Y%m%d.%H%M%S)"
    times="$(unzip -Z -T "$first" | awk '/^[-d]/ { print $7 }' | sort -u)"
    [ "$times" = "$expected" ] || fail "Zeiten der Einträge $(echo $times) statt der des letzten Commits $expected"
fi
for path in "$source_dir" "$build"; do
    found="$(grep -rlF "$path" "$again/$package")" && fail "$path steht in ${found//$'\n'/, }"
done
echo "Die ZIP-Datei zweimal gepackt: dieselben Bytes ($(sha256sum "$first" | cut -c1-16)…)"
