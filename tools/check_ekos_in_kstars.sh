#!/usr/bin/env bash
# Loads Zelvaro's Ekos schedules into KStars itself (Debian's kstars 3.6.2 with indi-bin) and
# follows its scheduler through each night. KStars plans from its clock, at most 21 runs of jobs
# ahead, and plans again when a run ends; so the check starts KStars with its clock at the
# list's first start, reads the runs it plans, starts it again at the end of the last of them,
# and so on until no job is left. It prints what KStars ran for each job, how many started
# within 3 minutes of the list's start time and which were lost.
#   tools/check_ekos_in_kstars.sh [build/zelvaro-cli]
# Each run is a KStars of its own: a fresh HOME, its own D-Bus session and Xvfb screen, the
# place of the plan and its clock stopped at the time to plan from. A KStars, Xvfb or D-Bus
# that does not come up is said and tried again, up to three times (then status 2); a fault of
# zelvaro-cli or a list that KStars cannot load ends the check at once with status 1.
set -euo pipefail

# city|province|country|zelvaro-cli options
NIGHTS=(
  "Berlin||Germany|--datum 2026-08-02 --zeitzone Europe/Berlin --breite 52.52 --laenge 13.405"
  "Berlin||Germany|--datum 2026-10-24 --zeitzone Europe/Berlin --breite 52.52 --laenge 13.405"
  "Berlin||Germany|--datum 2026-12-15 --zeitzone Europe/Berlin --breite 52.52 --laenge 13.405"
  "Berlin||Germany|--datum 2026-03-28 --zeitzone Europe/Berlin --breite 52.52 --laenge 13.405"
  "Sydney|New South Wales|Australia|--datum 2026-04-04 --zeitzone Australia/Sydney --breite -33.87 --laenge 151.21"
  "Sydney|New South Wales|Australia|--datum 2026-10-03 --zeitzone Australia/Sydney --breite -33.87 --laenge 151.21"
)
START_FAILED=3   # KStars, its Ekos or the screen did not come up: outside the program
LOAD_FAILED=4    # KStars refused the list: a fault of the files

# One KStars run, inside its own X screen and D-Bus session (called by this script itself):
# plans from the local date and time given and writes its scheduler's log.
if [ "${ZELVARO_EKOS_INNER:-}" = 1 ]; then
  city=$1 province=$2 country=$3 when=$4 list=$5 log=$6
  export HOME=$log-home
  rm -rf "$HOME"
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
  trap 'kill "$kstars_pid" 2>/dev/null || true; wait "$kstars_pid" 2>/dev/null || true' EXIT
  call() { gdbus call --session -d org.kde.kstars "$@"; }
  up() { call -o "$1" -m org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1; }
  for _ in $(seq 60); do up /KStars && break; sleep 1; done
  up /KStars || exit $START_FAILED
  sleep 8  # the main window's actions come after the D-Bus name
  call -o /KStars -m org.kde.kstars.setGeoLocation "$city" "$province" "$country" >/dev/null || exit $START_FAILED
  call -o /KStars/SimClock -m org.kde.kstars.SimClock.stop >/dev/null || exit $START_FAILED
  IFS='T:-' read -r y m d hour minute <<< "$when"
  # KStars turns a local time into UTC with the offset in force at its clock's instant before the
  # call (in January, winter time): the second call finds the right one.
  for _ in 1 2; do
    call -o /KStars -m org.kde.kstars.setLocalTime "$y" "$((10#$m))" "$((10#$d))" "$((10#$hour))" "$((10#$minute))" 0 \
      >/dev/null || exit $START_FAILED
  done
  # Opening Ekos answers only after its window is up, often later than D-Bus waits.
  call --timeout 5 -o /kstars/MainWindow_1 -m org.kde.KMainWindow.activateAction ekos >/dev/null 2>&1 || true
  for _ in $(seq 30); do up /KStars/Ekos/Scheduler && break; sleep 1; done
  up /KStars/Ekos/Scheduler || exit $START_FAILED
  call -o /KStars/Ekos/Scheduler -m org.kde.kstars.Ekos.Scheduler.loadScheduler "$list" > "$log.load" || exit $START_FAILED
  grep -q true "$log.load" || exit $LOAD_FAILED
  sleep 3
  call -o /KStars/Ekos/Scheduler -m org.kde.kstars.Ekos.Scheduler.start >/dev/null || exit $START_FAILED
  sleep 15
  call -o /KStars/Ekos/Scheduler -m org.freedesktop.DBus.Properties.Get org.kde.kstars.Ekos.Scheduler logText \
    > "$log" || exit $START_FAILED
  call -o /KStars/Ekos/Scheduler -m org.kde.kstars.Ekos.Scheduler.stop >/dev/null || true
  exit 0
fi

# The runs KStars planned (job, start, stop as local YYYY-MM-DDTHH:MM), from its log, one per
# line; the plan's year is that of the clock it planned from.
planned_runs() {
  python3 - "$1" "$2" <<'PY'
import ast, re, sys
text = open(sys.argv[1]).read().strip()
lines = ast.literal_eval(re.sub(r"^\(<@as |^\(<|>,\)$", "", text).rstrip(",)").rstrip(">")) or []
year = int(sys.argv[2][:4])
# The log is newest first, each line after its time stamp: a plan's heading, then its runs in
# order. The plan wanted is the first one, made on loading the list at the clock set.
lines = [re.sub(r"^\S+T\S+ ", "", l) for l in lines]
run = re.compile(r"^(\S+)\s+(\d\d)/(\d\d)\s+(\d\d):(\d\d) --> (\d\d):(\d\d)\s*(.*)$")
headings = [i for i, l in enumerate(lines) if l.startswith("Greedy Scheduler plan for the next 48 hours")]
if headings:
    for entry in lines[headings[-1] + 1:]:
        m = run.match(entry.strip())
        if not m: break
        name, mo, da, h, mi, h2, mi2, why = m.groups()
        print(name, f"{year}-{mo}-{da}T{h}:{mi}", f"{h2}:{mi2}", why.strip().replace(" ", "_") or "-")
PY
}

# One run of KStars for `when`, tried again when KStars itself does not come up.
kstars_run() {
  local when=$1 list=$2 log=$3 status
  for attempt in 1 2 3; do
    status=0
    ZELVARO_EKOS_INNER=1 timeout 150 xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
      "$0" "$city" "$province" "$country" "$when" "$list" "$log" > /dev/null 2>&1 || status=$?
    case $status in
      0) return 0 ;;
      "$LOAD_FAILED") echo "KStars lädt den Zeitplan $list nicht." >&2; exit 1 ;;
      *) echo "   KStars, Xvfb oder D-Bus startete nicht (Status $status, Versuch $attempt von 3)." >&2 ;;
    esac
  done
  echo "KStars startete dreimal nicht; Abbruch." >&2
  exit 2
}

cli=$(realpath "${1:-build/zelvaro-cli}")
work=$(mktemp -d /tmp/zelvaro-ekos-check.XXXXXX)
echo "Arbeitsordner: $work"
began=$(date +%s)
for night in "${NIGHTS[@]}"; do
  IFS='|' read -r city province country options <<< "$night"
  date=$(sed -E 's/.*--datum ([0-9-]+).*/\1/' <<< "$options")
  list=$work/$city-$date.esl
  # A fault of the program itself ends the check.
  # shellcheck disable=SC2086
  if ! "$cli" ekos $options --ohne-katalogdaten --ausgabe "$list" 2> "$work/$city-$date.cli"; then
    echo "zelvaro-cli ekos $options scheiterte:" >&2
    cat "$work/$city-$date.cli" >&2
    exit 1
  fi
  # The list's jobs with their start times, earliest first.
  python3 - "$list" > "$work/$city-$date.jobs" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
jobs = re.findall(r"<Name>([^<]*)</Name>.*?<Condition value='([^']*)'>At</Condition>", text, re.S)
for name, at in sorted(jobs, key=lambda j: j[1]): print(name, at[:16])
PY
  when=$(head -1 "$work/$city-$date.jobs" | cut -d' ' -f2)
  : > "$work/$city-$date.runs"
  for round in $(seq 40); do
    log=$work/$city-$date-$round.log
    kstars_run "$when" "$list" "$log"
    planned_runs "$log" "$when" > "$log.runs"
    # KStars' look-ahead plans each job 30 s longer than its frames and the next a minute after
    # it, so it drifts; when a run ends it plans again from then. So the runs count up to the
    # first that starts more than 3 minutes late, and KStars plans again from the end of the
    # run before it (or of the last of its 21).
    next=$(python3 - "$work/$city-$date.jobs" "$log.runs" "$work/$city-$date.runs" <<'PY'
import sys
from datetime import datetime, timedelta
at = dict(l.split() for l in open(sys.argv[1]) if l.strip())
runs = [l.split() for l in open(sys.argv[2]) if l.strip()]
t = lambda s: datetime.strptime(s, "%Y-%m-%dT%H:%M")
def stop(run):
    begin = t(run[1]); end = begin.replace(hour=int(run[2][:2]), minute=int(run[2][3:]))
    return end + timedelta(days=end < begin)
kept = []
for run in runs:
    late = run[0] in at and (t(run[1]) - t(at[run[0]])).total_seconds() > 180
    if late and kept: break
    kept.append(run)
with open(sys.argv[3], "a") as out:
    for run in kept: out.write(" ".join(run) + "\n")
if kept and (len(kept) < len(runs) or len(runs) >= 21): print(stop(kept[-1]).strftime("%Y-%m-%dT%H:%M"))
PY
)
    [[ -n "$next" && "$next" > "$when" ]] || break
    when=$next
  done
  python3 - "$work/$city-$date.jobs" "$work/$city-$date.runs" "$city $date" "$(tr '\n' ' ' < "$work/$city-$date.cli")" <<'PY'
import sys
from datetime import datetime
jobs = [l.split() for l in open(sys.argv[1]) if l.strip()]
started = {}
for line in open(sys.argv[2]):
    name, start = line.split()[:2]
    started.setdefault(name, start)
minute = lambda t: datetime.strptime(t, "%Y-%m-%dT%H:%M")
print(f"== {sys.argv[3]}: {len(jobs)} Aufträge; zelvaro-cli: {sys.argv[4].strip()}")
on_time, lost = 0, []
for name, at in jobs:
    if name not in started:
        lost.append(name); print(f"   {name:6} {at[11:]}  nicht gelaufen"); continue
    late = (minute(started[name]) - minute(at)).total_seconds() / 60
    # A job with a fixed start never starts before it: KStars lists a job it cannot place at
    # the day's 00:00.
    if late < -3:
        lost.append(name); print(f"   {name:6} {at[11:]}  nicht gelaufen (KStars: {started[name][11:]})"); continue
    on_time += late <= 3
    print(f"   {name:6} {at[11:]}  gestartet {started[name][11:]} ({late:+.0f} min)")
ran = len(jobs) - len(lost)
print(f"   -> {ran} von {len(jobs)} gelaufen, {on_time} pünktlich (±3 min), verloren: {' '.join(lost) or 'keine'}")
PY
done
echo "KStars-Prüfung: $(( $(date +%s) - began )) s"
