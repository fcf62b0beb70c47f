#!/usr/bin/env bash
# Builds the Debian package of a hardened build into a temporary folder and holds it to
# Debian's rules: lintian finds no error and no warning, and both programs carry the
# hardening (relro, bind-now, stack protector, fortified calls); it depends on the time-zone
# rules and only recommends Qt's translations, and it carries the bash completion. Skipped
# without lintian.
#   package_lint.sh <build folder> [cpack]
set -euo pipefail
build=$1
cpack=${2:-cpack}
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
out=$(mktemp -d "${TMPDIR:-/tmp}/zelvaro-package.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || fail "cpack did not build the package"
deb=("$out"/zelvaro_*.deb)
[ -f "${deb[0]}" ] || fail "no .deb in $out"

found=$(lintian --pedantic --fail-on error,warning,pedantic "${deb[0]}" 2>&1) || fail "lintian: $found"
! grep -E '^[EWP]: ' <<<"$found" || fail "lintian found the above"

# The relations: each a list of alternatives separated by ", ".
relation_has() {  # field, package
    dpkg-deb -f "${deb[0]}" "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$2"
}
relation_has Depends tzdata || fail "Depends lacks tzdata: $(dpkg-deb -f "${deb[0]}" Depends)"
relation_has Depends libqt6widgets6 || fail "Depends lacks the Qt libraries: $(dpkg-deb -f "${deb[0]}" Depends)"
! relation_has Depends qt6-translations-l10n || fail "qt6-translations-l10n is a hard dependency"
relation_has Recommends qt6-translations-l10n || fail "Recommends lacks qt6-translations-l10n"
relation_has Recommends fonts-dejavu-core || fail "Recommends lacks fonts-dejavu-core"

dpkg-deb -x "${deb[0]}" "$out/root"
[ -f "$out/root/usr/share/bash-completion/completions/zelvaro-cli" ] || fail "no bash completion in the package"
for program in zelvaro zelvaro-cli; do
    binary="$out/root/usr/bin/$program"
    readelf -d "$binary" | grep -q 'BIND_NOW' || fail "$program: not linked with -z now"
    readelf -l "$binary" | grep -q 'GNU_RELRO' || fail "$program: not linked with -z relro"
    symbols=$(nm -D "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program: no stack protector"
    grep -q '_chk@' <<<"$symbols" || fail "$program: no fortified calls"
done
echo "lintian accepts $(basename "${deb[0]}"); both programs hardened"
