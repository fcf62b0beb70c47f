#!/usr/bin/env bash
# Builds the Debian package of a hardened build into a temporary folder and holds it to
# Debian's rules: lintian finds no error and no warning, and both programs carry the
# hardening (relro, bind-now, stack protector, fortified calls). Skipped without lintian.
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

found=$(lintian --fail-on error,warning "${deb[0]}" 2>&1) || fail "lintian: $found"
! grep -E '^[EW]: ' <<<"$found" || fail "lintian found the above"

dpkg-deb -x "${deb[0]}" "$out/root"
for program in zelvaro zelvaro-cli; do
    binary="$out/root/usr/bin/$program"
    readelf -d "$binary" | grep -q 'BIND_NOW' || fail "$program: not linked with -z now"
    readelf -l "$binary" | grep -q 'GNU_RELRO' || fail "$program: not linked with -z relro"
    symbols=$(nm -D "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program: no stack protector"
    grep -q '_chk@' <<<"$symbols" || fail "$program: no fortified calls"
done
echo "lintian accepts $(basename "${deb[0]}"); both programs hardened"
