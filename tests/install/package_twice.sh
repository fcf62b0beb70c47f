#!/usr/bin/env bash
# The Debian package built twice from one build, at different times, into different folders
# and under different time zones, is the same byte for byte: every time stamp is the last
# commit's (when the sources are a git checkout), the archives are in sorted order, and no
# file in it names the source or build folder. Skipped without dpkg-shlibdeps.
#   package_twice.sh <build folder> <source folder> [cpack]
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
cpack=${3:-cpack}
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-shlibdeps is not installed: skipped"; exit 77; }
out=$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-twice.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset SOURCE_DATE_EPOCH

pack() {  # folder, time zone
    mkdir -p "$out/$1"
    TZ="$2" "$cpack" --config "$build/CPackConfig.cmake" -B "$out/$1" >/dev/null || fail "cpack did not build the package in $1"
    debs=("$out/$1"/zelvaro_*.deb)
    [ -f "${debs[0]}" ] || fail "no .deb in $out/$1"
}
pack first UTC
sleep 1.1  # a second later, so that a time of packing would show
pack second Pacific/Kiritimati
first=("$out"/first/zelvaro_*.deb)
second=("$out"/second/zelvaro_*.deb)
if ! cmp -s "${first[0]}" "${second[0]}"; then
    diff <(dpkg-deb -c "${first[0]}") <(dpkg-deb -c "${second[0]}") | head -10 >&2
    diff <(ar tv "${first[0]}") <(ar tv "${second[0]}") | head -10 >&2
    fail "the two packages differ: $(sha256sum "${first[0]}" "${second[0]}" | cut -c1-16 | tr '\n' ' ')"
fi

listing=$(dpkg-deb --fsys-tarfile "${first[0]}" | tar -t)
[ "$listing" = "$(LC_ALL=C sort <<<"$listing")" ] || fail "the files of the package are not in sorted order"
if epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
    times=$(dpkg-deb --fsys-tarfile "${first[0]}" | tar -t --full-time -v | awk '{print $4 " " $5}' | sort -u)
    expected=$(TZ=UTC date -d "@$epoch" '+%F %T')
    [ "$times" = "$expected" ] || fail "file times $(echo $times) instead of the last commit's $expected"
    control_times=$(TZ=UTC ar tv "${first[0]}" | awk '{print $4, $5, $6, $7}' | sort -u)
    [ "$control_times" = "$(LC_ALL=C TZ=UTC date -d "@$epoch" '+%b %e %H:%M %Y' | tr -s ' ')" ] ||
        fail "archive member times $(echo $control_times), not the last commit's"
fi
dpkg-deb -x "${first[0]}" "$out/root"
for path in "$source_dir" "$build" "$out"; do
    found=$(grep -rlF "$path" "$out/root") && fail "$path is named in ${found//$'\n'/, }"
done
echo "the .deb built twice is the same: $(sha256sum "${first[0]}" | cut -c1-16)…"
