#!/usr/bin/env bash
# The installer under Wine, in the prefix and on the X display of wine_tests.sh: a silent
# install (for all users: Wine's user counts as an administrator), the installed programs, the
# Start-menu links and the uninstall entry; a silent install into another folder, which removes
# the first install by its uninstaller, and one without a folder, which takes the earlier one;
# the same through the installer's pages, whose finish page starts Zelvaro through the shell,
# not as the installer's child; then a silent uninstall that leaves nothing behind.
# Usage: installer_test.sh SETUP.exe PACKED_FOLDER
set -uo pipefail
setup="$1" packed="$2"
here="$(cd "$(dirname "$0")" && pwd)"
wine="$(command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
# No menu entries of the test prefix in the desktop's own menus.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
export WINEPATH=""  # the installed programs find their libraries beside themselves
"$wine" reg delete 'HKCU\Environment' /v QT_PLUGIN_PATH /f >/dev/null 2>&1
folder="$WINEPREFIX/drive_c/Program Files/Zelvaro"
elsewhere="$WINEPREFIX/drive_c/Zelvaro2"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro'
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro'
fail() { echo "FEHLER: $*" >&2; exit 1; }

# A Wine program that does not end in time points to Wine (its start under load), not to the
# program: that is said and tried once more. Any other status is the program's own answer.
wine_run() {  # seconds, then the program and its arguments
    local seconds="$1" attempt status
    shift
    for attempt in 1 2; do
        timeout "$seconds" "$wine" "$@"
        status=$?
        [ "$status" -ne 124 ] && return "$status"
        echo "Wine hat $1 nicht in $seconds s beendet (Wine unter Last?): neuer Versuch" >&2
        "$wineserver" -k 2>/dev/null
    done
    return "$status"
}
# Until every program of the prefix has ended (an uninstaller goes on as a copy of itself).
wait_for_wine() { timeout 120 "$wineserver" -w || fail "Wine-Programme laufen nach 120 s noch"; }

expected="$(cd "$packed" && find . -type f | sort)"
installed_as_packed() {  # folder
    local installed
    installed="$(cd "$1" 2>/dev/null && find . -type f ! -name Deinstallieren.exe | sort)"
    [ "$expected" = "$installed" ] || fail "in $1 weichen die Dateien vom ZIP ab: $(diff <(echo "$expected") <(echo "$installed") | head -5)"
    [ -f "$1/Deinstallieren.exe" ] || fail "kein Deinstallieren.exe in $1"
}
entry_values() { wine_run 60 reg query "$key" | tr -d '\r' | sed 's/^ *//; s/    */ /g'; }
entry_names() {  # the Windows folder that the uninstall entry must name
    local entry value
    entry="$(entry_values)" || fail "kein Deinstallationseintrag $key"
    for value in "InstallLocation REG_SZ $1" "UninstallString REG_SZ \"$1\\Deinstallieren.exe\""; do
        grep -qxF "$value" <<<"$entry" || fail "Deinstallationseintrag ohne „$value“: $(grep -E 'InstallLocation|UninstallString' <<<"$entry")"
    done
}
nothing_left() {  # what was just uninstalled: no file, link or entry anywhere
    local place
    for place in "$folder" "$elsewhere"; do
        [ ! -e "$place" ] || fail "nach der Deinstallation blieb: $(cd "$place" && find . | head -5)"
    done
    for link in Zelvaro.lnk Zelvaro-Hilfe.lnk; do
        [ ! -e "$menu/$link" ] || fail "nach der Deinstallation blieb der Startmenü-Eintrag $link"
    done
    ! "$wine" reg query "$key" >/dev/null 2>&1 || fail "nach der Deinstallation blieb $key"
    ! "$wine" reg query "$user_key" >/dev/null 2>&1 || fail "nach der Deinstallation blieb $user_key"
}

# Nothing left from the steps before (a crashed test's debugger would hold the prefix).
"$wineserver" -k 2>/dev/null
wine_run 180 "$setup" /S || fail "$setup /S endete mit Status $?"
wait_for_wine
echo "Installiert nach C:\\Program Files\\Zelvaro"
installed_as_packed "$folder"
python3 "$here/pe_resources.py" 1.0.0 "$folder/zelvaro.exe" "$folder/zelvaro-cli.exe" || fail "Ressourcen der Programme"

version="$(wine_run 60 "$folder/zelvaro-cli.exe" --version | tr -d '\r')" || fail "zelvaro-cli.exe --version endete mit Status $?"
[ "$version" = "zelvaro-cli 1.0.0" ] || fail "zelvaro-cli.exe --version schrieb „$version“"
echo "Installiertes zelvaro-cli.exe: $version"

# The installed window program, offline: its window appears; a program that ends by itself
# has failed, one whose window does not come in time is tried once more.
started=""
for attempt in 1 2; do
    ZELVARO_OPENNGC_URL="file:///Z:/nicht-vorhanden/NGC.csv" "$wine" "$folder/zelvaro.exe" >/dev/null 2>&1 &
    pid=$!
    window="$(timeout 120 xdotool search --sync --onlyvisible --name '^Zelvaro' 2>/dev/null | head -1)"
    if [ -n "$window" ]; then started=yes; fi
    alive=""
    kill -0 "$pid" 2>/dev/null && alive=yes
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$wineserver" -k 2>/dev/null
    [ -n "$started" ] && break
    [ -n "$alive" ] || fail "das installierte zelvaro.exe endete ohne Fenster"
    echo "Kein Fenster des installierten zelvaro.exe nach 120 s (Wine unter Last?): neuer Versuch" >&2
done
[ -n "$started" ] || fail "kein Fenster des installierten zelvaro.exe"
echo "Installiertes zelvaro.exe zeigt sein Fenster"

for link in Zelvaro.lnk Zelvaro-Hilfe.lnk; do
    [ -f "$menu/$link" ] || fail "kein Startmenü-Eintrag $link"
done
entry="$(wine_run 60 reg query "$key" | tr -d '\r')" || fail "kein Deinstallationseintrag $key"
for value in "DisplayName REG_SZ Zelvaro" "DisplayVersion REG_SZ 1.0.0" "Publisher REG_SZ Zelvaro" \
             "DisplayIcon REG_SZ C:\\Program Files\\Zelvaro\\zelvaro.exe,0" \
             "UninstallString REG_SZ \"C:\\Program Files\\Zelvaro\\Deinstallieren.exe\""; do
    grep -qxF "$value" <<<"$(sed 's/^ *//; s/    */ /g' <<<"$entry")" || fail "Deinstallationseintrag ohne „$value“"
done
echo "Startmenü: Zelvaro, Zelvaro-Hilfe; Deinstallationseintrag mit Name, Version, Herausgeber und Symbol"

entry_names 'C:\Program Files\Zelvaro'

# Into another folder: the earlier install goes by its own uninstaller first, so one copy and
# one entry remain.
wine_run 180 "$setup" /S '/D=C:\Zelvaro2' || fail "$setup /S /D=C:\\Zelvaro2 endete mit Status $?"
wait_for_wine
[ ! -e "$folder" ] || fail "die frühere Installation blieb: $(cd "$folder" && find . -type f | wc -l) Dateien in C:\\Program Files\\Zelvaro"
installed_as_packed "$elsewhere"
entry_names 'C:\Zelvaro2'
! "$wine" reg query "$user_key" >/dev/null 2>&1 || fail "ein zweiter Deinstallationseintrag $user_key"
for link in Zelvaro.lnk Zelvaro-Hilfe.lnk; do
    [ -f "$menu/$link" ] || fail "nach dem Umzug kein Startmenü-Eintrag $link"
done
echo "Nach C:\\Zelvaro2 installiert: die frühere Installation ist entfernt, ein Eintrag"
# Without a folder, the installer takes the earlier install's.
wine_run 180 "$setup" /S || fail "$setup /S (wieder) endete mit Status $?"
wait_for_wine
[ ! -e "$folder" ] || fail "ohne /D= nach C:\\Program Files\\Zelvaro statt in den früheren Ordner"
installed_as_packed "$elsewhere"
entry_names 'C:\Zelvaro2'
echo "Ohne /D= in den Ordner der früheren Installation: C:\\Zelvaro2"
# The same through the pages, and Zelvaro started from the last one.
"$here/installer_pages_test.sh" "$setup" 'C:\Zelvaro2' || exit 1
[ ! -e "$folder" ] || fail "über die Seiten nach C:\\Program Files\\Zelvaro statt in den früheren Ordner"
installed_as_packed "$elsewhere"
entry_names 'C:\Zelvaro2'

wine_run 120 "$elsewhere/Deinstallieren.exe" /S || fail "Deinstallieren.exe /S endete mit Status $?"
wait_for_wine
nothing_left
echo "Deinstalliert: keine Datei, kein Startmenü-Eintrag, kein Deinstallationseintrag übrig"
