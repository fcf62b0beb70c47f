#!/usr/bin/env bash
# Loads Zelvaro's Ekos schedules into KStars itself (Debian's kstars 3.6.2 with indi-bin) and
# prints what its scheduler makes of every job. Slow and needs a virtual screen, so not part
# of the tests: run it by hand after a change to the Ekos export.
#   tools/check_ekos_in_kstars.sh [build/zelvaro-cli]
# Each night runs in a KStars of its own: a fresh HOME, its own D-Bus session and Xvfb screen,
# the place of the plan and the clock stopped at 18:00 of the plan's evening, or at the
# HH:MM of ZELVARO_EKOS_CLOCK (before noon: the next morning) to see what KStars plans from then.
set -euo pipefail

# city|province|country|zelvaro-cli options
NIGHTS=(
  "Berlin||Germany|--datum 2026-08-02 --zeitzone Europe/Berlin --breite 52.52 --laenge 13.405"
  "Berlin||Germany|--datum 2026-10-24 --zeitzone Europe/Berlin --breite 52.52 --laenge 13.405"
  "Sydney|New South Wales|Australia|--datum 2026-04-04 --zeitzone Australia/Sydney --breite -33.87 --laenge 151.21"
)

# One KStars run, inside its own X screen and D-Bus session (called by this script itself).
if [ "${ZELVARO_EKOS_INNER:-}" = 1 ]; then
  city=$1 province=$2 country=$3 date=$4 list=$5 log=$6
  export HOME=${list%.esl}-home
  mkdir -p "$HOME/.config"
  cat > "$HOME/.config/kstarsrc" <<RC
[GUI]
RunStartupWizard=false
[View]
OrbitalElementsAutoUpdate=false
[Location]
CityName=$city
ProvinceName=$province
CountryName=$country
RC
  kstars > "$HOME/kstars.out" 2>&1 &
  kstars_pid=$!
  call() { gdbus call --session -d org.kde.kstars "$@"; }
  for _ in $(seq 60); do call -o /KStars -m org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1 && break; sleep 1; done
  sleep 8  # the main window's actions come after the D-Bus name
  call -o /KStars -m org.kde.kstars.setGeoLocation "$city" "$province" "$country" >/dev/null
  call -o /KStars/SimClock -m org.kde.kstars.SimClock.stop >/dev/null
  IFS=: read -r hour minute <<< "${ZELVARO_EKOS_CLOCK:-18:00}"
  [ "$((10#$hour))" -lt 12 ] && date=$(date -d "$date +1 day" +%F)
  IFS=- read -r y m d <<< "$date"
  call -o /KStars -m org.kde.kstars.setLocalTime "$y" "$((10#$m))" "$((10#$d))" "$((10#$hour))" "$((10#$minute))" 0 >/dev/null
  # Opening Ekos answers only after its window is up, often later than D-Bus waits.
  call --timeout 5 -o /kstars/MainWindow_1 -m org.kde.KMainWindow.activateAction ekos >/dev/null 2>&1 || true
  for _ in $(seq 30); do call -o /KStars/Ekos/Scheduler -m org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1 && break; sleep 1; done
  call -o /KStars/Ekos/Scheduler -m org.kde.kstars.Ekos.Scheduler.loadScheduler "$list" > "$log.load"
  sleep 3
  call -o /KStars/Ekos/Scheduler -m org.kde.kstars.Ekos.Scheduler.start >/dev/null
  sleep 15
  call -o /KStars/Ekos/Scheduler -m org.freedesktop.DBus.Properties.Get org.kde.kstars.Ekos.Scheduler logText > "$log"
  call -o /KStars/Ekos/Scheduler -m org.kde.kstars.Ekos.Scheduler.stop >/dev/null || true
  import -window root "${log%.log}.png" 2>/dev/null || true
  kill "$kstars_pid"
  wait "$kstars_pid" 2>/dev/null || true
  exit 0
fi

cli=$(realpath "${1:-build/zelvaro-cli}")
work=$(mktemp -d /tmp/zelvaro-ekos-check.XXXXXX)
echo "Arbeitsordner: $work"
for night in "${NIGHTS[@]}"; do
  IFS='|' read -r city province country options <<< "$night"
  date=$(sed -E 's/.*--datum ([0-9-]+).*/\1/' <<< "$options")
  list=$work/$city-$date.esl
  # shellcheck disable=SC2086
  "$cli" ekos $options --ohne-katalogdaten --ausgabe "$list" 2> "$work/$city-$date.cli"
  jobs=$(grep -c '<Job>' "$list")
  ZELVARO_EKOS_INNER=1 xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
    "$0" "$city" "$province" "$country" "$date" "$list" "$work/$city-$date.log" 2>/dev/null
  # The log is a list of lines, newest first; print them oldest first.
  python3 - "$work/$city-$date.log" "$jobs" "$city $date" "$(cat "$work/$city-$date.cli")" <<'PY'
import ast, re, sys
text = open(sys.argv[1]).read().strip()
lines = list(reversed(ast.literal_eval(re.sub(r"^\(<@as |^\(<|>,\)$", "", text).rstrip(",)").rstrip(">")) or []))
print(f"== {sys.argv[3]}: {sys.argv[2]} jobs; zelvaro-cli: {sys.argv[4]!r}")
for line in lines: print("   ", line)
invalid = [l for l in lines if "invalid" in l.lower()]
print(f"   -> {len(invalid)} invalid")
PY
done
