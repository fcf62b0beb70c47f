#!/usr/bin/env bash
# setup.sh run by a user who is not root, with packages missing: without sudo it says in
# German how to go on and exits with 2 before it installs, builds or starts anything; with
# sudo it installs through sudo. It runs as the user "nobody" when the test runs as root, on
# a copy of setup.sh, with a PATH whose package and build tools only record that they were
# called (dpkg-query reports every package missing).
# Usage: setup_without_sudo.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FEHLER: $*" >&2; exit 1; }

mkdir -m 755 "$work/tree" "$work/tools"
mkdir -m 777 "$work/record"
cp "$source_dir/setup.sh" "$work/tree/"
# Every program of the system except sudo (the first of a name wins, as on PATH), and the
# recorders.
for folder in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
    [ -d "$folder" ] && ln -s "$folder"/* "$work/tools/" 2>/dev/null
done
rm -f "$work/tools/sudo"
recorder() {  # name, status
    rm -f "$work/tools/$1"
    printf '#!/bin/sh\necho "%s $*" >> "%s/called"\nexit %s\n' "$1" "$work/record" "$2" > "$work/tools/$1"
    chmod 755 "$work/tools/$1"
}
for tool in apt-get apt cmake ninja localedef dpkg; do recorder "$tool" 1; done
recorder dpkg-query 1

as_user() {  # the command, as a user without root
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work" "$@"
    else
        "$@"
    fi
}
run_setup() {  # mode: status, standard error in $err
    rm -f "$work/record/called"
    err="$(cd "$work/tree" && as_user env PATH="$work/tools" ./setup.sh "$1" 2>&1 >/dev/null)"
}

for mode in run test; do
    run_setup "$mode"
    status=$?
    [ "$status" -eq 2 ] || fail "setup.sh $mode ohne sudo: Status $status statt 2 ($err)"
    grep -qF "Entweder als root ausführen: su -c './setup.sh $mode'" <<<"$err" ||
        fail "setup.sh $mode ohne sudo sagt nicht, wie es weitergeht: »$err«"
    grep -qF "sudo installieren" <<<"$err" || fail "setup.sh $mode ohne sudo nennt sudo nicht: »$err«"
    grep -q '^Es fehlen Debian-Pakete: .*cmake' <<<"$err" || fail "setup.sh $mode nennt die Pakete nicht: »$err«"
    ! grep -v '^dpkg-query ' "$work/record/called" || fail "setup.sh $mode ohne sudo rief das Obige"
done
echo "ohne sudo: Hinweis und Status 2, nichts installiert"

# With sudo, the same call asks sudo (whose stand-in refuses, which ends setup.sh).
recorder sudo 1
run_setup run
[ "$?" -ne 0 ] || fail "setup.sh run: Erfolg, obwohl sudo ablehnte"
first="$(grep -v '^dpkg-query ' "$work/record/called" | head -1)"
[ "$first" = "sudo apt-get update -qq" ] || fail "setup.sh run mit sudo rief zuerst »$first«"
echo "mit sudo: apt-get über sudo"
