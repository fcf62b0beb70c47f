#!/usr/bin/env bash
# The installer through its pages, as a user goes through them, in the prefix and on the X
# display of installer_test.sh, over an earlier install: Enter on the welcome page, the
# licence and the folder page, which proposes the earlier install's folder; on the finish page
# "Zelvaro jetzt starten" is ticked, and "Fertigstellen" starts Zelvaro through the desktop's
# shell (Explorer), so that it runs as the logged-in user and not as a child of the installer,
# which may hold raised rights. A page or window that does not come in time points to Wine
# (its start under load): that is said and tried once more.
# Usage: installer_pages_test.sh SETUP.exe 'C:\EARLIER'
set -uo pipefail
setup="$1" earlier="$2"
name="$(basename "$setup")"
wine="$(command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
folder="$WINEPREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$earlier")"
stamp="$(mktemp)"
trap 'rm -f "$stamp"' EXIT
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro'
export ZELVARO_OPENNGC_URL="file:///Z:/nicht-vorhanden/NGC.csv"  # offline, as in the other steps
fail() { echo "FEHLER: $*" >&2; exit 1; }

processes() {  # the prefix's processes, a line each: name, parent's id, own id
    timeout 60 "$wine" wmic process get Name,ParentProcessId,ProcessId 2>/dev/null |
        iconv -f UTF-16LE -t UTF-8 | tr -d '\r' | awk 'NR > 1 && NF == 3'
}

# 0: done; 124: Wine did not keep up; a fault of the installer ends the test at once.
through_the_pages() {
    local window setup_id line parent parent_name
    touch "$stamp"
    sleep 1
    "$wine" "$setup" >/dev/null 2>&1 &
    window="$(timeout 120 xdotool search --sync --onlyvisible --name '^Installation von Zelvaro' 2>/dev/null | head -1)"
    [ -n "$window" ] || return 124
    # Enter takes the default button of each page: "Weiter", "Annehmen", "Installieren".
    for page in Willkommen Lizenz Zielordner; do
        sleep 4
        xdotool key --window "$window" Return 2>/dev/null
    done
    # The install ends with a new uninstaller and then its entry; the finish page comes next.
    installed() { [ "$folder/Deinstallieren.exe" -nt "$stamp" ] && "$wine" reg query "$key" >/dev/null 2>&1; }
    for _ in $(seq 90); do
        installed && break
        sleep 2
    done
    installed || return 124
    sleep 4
    setup_id="$(processes | awk -v n="$name" '$1 == n { print $3 }')"
    [ -n "$setup_id" ] || fail "$name endete vor seiner letzten Seite"
    xdotool key --window "$window" Return 2>/dev/null  # "Fertigstellen"
    line=""
    for _ in $(seq 30); do
        line="$(processes | awk '$1 == "zelvaro.exe"' | head -1)"
        [ -n "$line" ] && break
        sleep 2
    done
    [ -n "$line" ] || fail "„Fertigstellen“ mit „Zelvaro jetzt starten“ startete kein zelvaro.exe"
    parent="$(awk '{ print $2 }' <<<"$line")"
    [ "$parent" != "$setup_id" ] ||
        fail "zelvaro.exe läuft als Kind des Installationsprogramms (Prozess $setup_id), mit dessen Rechten"
    parent_name="$(processes | awk -v p="$parent" '$3 == p { print $1 }')"
    [ -z "$parent_name" ] || [ "$parent_name" = explorer.exe ] ||
        fail "zelvaro.exe wurde von $parent_name gestartet, nicht von der Shell"
    timeout 120 xdotool search --sync --onlyvisible --name '^Zelvaro' >/dev/null 2>&1 || return 124
    [ -f "$folder/zelvaro.exe" ] || fail "über die Seiten nicht in den vorgeschlagenen Ordner $earlier installiert"
    echo "Über die Seiten in den vorgeschlagenen Ordner $earlier installiert; „Fertigstellen“ startete" \
         "zelvaro.exe über die Shell (Elternprozess ${parent_name:-$parent, beendet}, nicht $name)"
}

for attempt in 1 2; do
    "$wineserver" -k 2>/dev/null
    through_the_pages
    status=$?
    "$wineserver" -k 2>/dev/null  # the started Zelvaro, and an installer that hangs
    [ "$status" -eq 0 ] && exit 0
    echo "Eine Seite oder ein Fenster kam nicht in der Zeit (Wine unter Last?): neuer Versuch" >&2
done
fail "das Installationsprogramm kam auch im zweiten Versuch nicht über seine Seiten"
