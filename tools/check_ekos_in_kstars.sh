#!/usr/bin/env bash
# Loads Zelvaro's Ekos schedules into KStars itself (Debian's kstars 3.6.2 with indi-bin) and
# follows its scheduler through each night. KStars plans from its clock, at most 21 runs of jobs
# ahead, and plans again when a job ends; so the check starts KStars with its clock at the
# list's first start, reads the runs it plans, starts it again at the end of the last of them
# with the jobs that ran marked done (left out of its copy of the list, as a KStars that ran
# them holds them complete), and so on until no job is left. It prints what KStars ran for each
# job, how many started within 3 minutes of the list's start time and which were lost.
#   tools/check_ekos_in_kstars.sh [build/zelvaro-cli]
# The nights run side by side. Each KStars run is a KStars of its own: a fresh HOME with its
# own configuration, cache and temporary folders, its own D-Bus session and Xvfb screen, the
# place of the plan and its clock stopped at the time to plan from. A KStars, Xvfb or D-Bus
# that does not come up is said and tried again, up to three times (then status 2); a fault of
# zelvaro-cli or a list that KStars cannot load ends the check with status 1. The check stops
# starting KStars after ZELVARO_EKOS_SECONDS (default 1020 s) and says which nights it did not
# finish (status 3).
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

# The scheduler's log (gdbus prints it as a string array), newest line first, as JSON lines.
log_lines() {
  python3 -c '
import ast, json, re, sys
text = open(sys.argv[1]).read().strip()
for line in ast.literal_eval(re.sub(r"^\(<@as |^\(<|>,\)$", "", text).rstrip(",)").rstrip(">")) or []:
    print(json.dumps(line))' "$1"
}

# What the log `after` holds that the log `before` did not: the lines before its newest ones
# (the log is newest first and keeps its last 2000 lines).
new_lines() {
  python3 - <(log_lines "$1") <(log_lines "$2") <<'PY'
import sys
before = open(sys.argv[1]).read().splitlines()
after = open(sys.argv[2]).read().splitlines()
head = before[:5]
cut = next((i for i in range(len(after)) if after[i:i + len(head)] == head), len(after)) if head else len(after)
print("\n".join(after[:cut]))
PY
}

# The runs KStars planned (job, start, stop as local YYYY-MM-DDTHH:MM), from the new lines of
# its log, one per line; the plan's year is that of the clock it planned from.
planned_runs() {
  python3 - "$1" "$2" <<'PY'
import json, re, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
year = int(sys.argv[2][:4])
# Newest first, each line after its time stamp: a plan's heading, then its runs in order. The
# plan wanted is the first one made after the scheduler started at the clock set (a stopped
# scheduler may plan its old list again when the clock is set).
lines = [re.sub(r"^\S+T\S+ ", "", l) for l in lines]
run = re.compile(r"^(\S+)\s+(\d\d)/(\d\d)\s+(\d\d):(\d\d) --> (\d\d):(\d\d)\s*(.*)$")
started = next((i for i, l in enumerate(lines) if l.startswith("Scheduler started")), len(lines))
headings = [i for i, l in enumerate(lines[:started]) if l.startswith("Greedy Scheduler plan for the next 48 hours")]
if headings:
    for entry in lines[headings[-1] + 1:]:
        m = run.match(entry.strip())
        if not m: break
        name, mo, da, h, mi, h2, mi2, why = m.groups()
        print(name, f"{year}-{mo}-{da}T{h}:{mi}", f"{h2}:{mi2}", why.strip().replace(" ", "_") or "-")
PY
}

# The list without the jobs KStars has run ("name start" lines in `done`): a KStars that ran
# them holds them complete.
list_without() {
  python3 - "$1" "$2" "$3" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
done = {tuple(l.split()) for l in open(sys.argv[2]) if l.strip()}
def keep(m):
    name = re.search(r"<Name>([^<]*)</Name>", m.group(0)).group(1)
    at = re.search(r"<Condition value='([^']*)'>At</Condition>", m.group(0)).group(1)[:16]
    return "" if (name, at) in done else m.group(0)
open(sys.argv[3], "w").write(re.sub(r"<Job>\n<Name>.*?</Job>\n", keep, text, flags=re.S))
PY
}

# Takes from a round's plan the runs KStars really makes and sets the clock of the next round
# (STEM.when), or marks the night finished.
next_round() {
  python3 - "$1" "$2" <<'PY'
import os, sys
from datetime import datetime, timedelta
stem, plan = sys.argv[1], sys.argv[2]
jobs = [l.split() for l in open(stem + ".jobs") if l.strip()]
runs = [l.split() for l in open(plan) if l.strip()]
done = {tuple(l.split()) for l in open(stem + ".done") if l.strip()}
when = open(stem + ".when").read().strip()
t = lambda s: datetime.strptime(s, "%Y-%m-%dT%H:%M")
def stop(run):
    begin = t(run[1]); end = begin.replace(hour=int(run[2][:2]), minute=int(run[2][3:]))
    return end + timedelta(days=end < begin)
def job_of(run):
    # A target with several blocks has a job for each: the one KStars ran is the nearest.
    left = [j for j in jobs if j[0] == run[0] and tuple(j) not in done]
    return min(left, key=lambda j: abs((t(run[1]) - t(j[1])).total_seconds()), default=None)
# The first run is what KStars does at this clock. Its look-ahead then reckons each job 30 s
# longer than its frames (its Track step) and starts the next a minute after it, a minute
# KStars does not wait when it really runs: a job that starts after the end of the one before
# it was planned from another clock than it will run on. So the runs count while each starts
# at its own time (to the minute of the log), and KStars plans again at the end of the last.
kept = []
for run in runs:
    job = job_of(run)
    # KStars lists a job it cannot place at the day's 00:00, before its fixed start.
    if job is None or t(run[1]) < t(job[1]) - timedelta(minutes=3): continue
    if kept and t(run[1]) > t(job[1]): break
    kept.append(run)
    if job: done.add(tuple(job))
with open(stem + ".runs", "a") as out:
    for run in kept: out.write(" ".join(run) + "\n")
with open(stem + ".done", "w") as out:
    for job in sorted(done): out.write(" ".join(job) + "\n")
following = stop(kept[-1]).strftime("%Y-%m-%dT%H:%M") if kept else ""
if kept and len(done) < len(jobs) and following > when:
    open(stem + ".when", "w").write(following + "\n")
else:
    open(stem + ".finished", "w").write("")
PY
}

# One KStars for a night, inside its own X screen and D-Bus session (called by this script
# itself): plans from each clock time the night's rounds ask for, with the jobs not yet run,
# until the night is done (status 0) or the time is up (5).
if [ "${ZELVARO_EKOS_INNER:-}" = 1 ]; then
  city=$1 province=$2 country=$3 stem=$4 deadline=$5
  cat > "$XDG_CONFIG_HOME/kstarsrc" <<RC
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
  call() { gdbus call --session --timeout 20 -d org.kde.kstars "$@"; }
  up() { call -o "$1" -m org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1; }
  scheduler() { call -o /KStars/Ekos/Scheduler -m "org.kde.kstars.Ekos.Scheduler.$1" "${@:2}"; }
  log_text() {
    call -o /KStars/Ekos/Scheduler -m org.freedesktop.DBus.Properties.Get org.kde.kstars.Ekos.Scheduler logText
  }
  for _ in $(seq 60); do up /KStars && break; sleep 1; done
  up /KStars || exit $START_FAILED
  sleep 8  # the main window's actions come after the D-Bus name
  call -o /KStars -m org.kde.kstars.setGeoLocation "$city" "$province" "$country" >/dev/null || exit $START_FAILED
  call -o /KStars/SimClock -m org.kde.kstars.SimClock.stop >/dev/null || exit $START_FAILED
  # Opening Ekos answers only after its window is up, often later than D-Bus waits.
  call --timeout 5 -o /kstars/MainWindow_1 -m org.kde.KMainWindow.activateAction ekos >/dev/null 2>&1 || true
  for _ in $(seq 30); do up /KStars/Ekos/Scheduler && break; sleep 1; done
  up /KStars/Ekos/Scheduler || exit $START_FAILED
  log_text > "$stem.before" || exit $START_FAILED
  while [ ! -e "$stem.finished" ]; do
    (( $(date +%s) < deadline )) || exit 5
    round=$(( $(cat "$stem.round") + 1 ))
    when=$(cat "$stem.when")
    list_without "$stem.esl" "$stem.done" "$stem-$round.esl"
    call -o /KStars/SimClock -m org.kde.kstars.SimClock.stop >/dev/null || exit $START_FAILED
    IFS='T:-' read -r y m d hour minute <<< "$when"
    # KStars turns a local time into UTC with the offset in force at its clock's instant before
    # the call: the second call finds the right one. It lands a fraction of a second before the
    # time asked, so the clock is set to its first second.
    for _ in 1 2; do
      call -o /KStars -m org.kde.kstars.setLocalTime "$y" "$((10#$m))" "$((10#$d))" "$((10#$hour))" "$((10#$minute))" 1 \
        >/dev/null || exit $START_FAILED
    done
    scheduler loadScheduler "$stem-$round.esl" > "$stem-$round.load" || exit $START_FAILED
    grep -q true "$stem-$round.load" || exit $LOAD_FAILED
    scheduler start >/dev/null || exit $START_FAILED
    # The plan is in the log soon after the start; the log is newest first, so what came since
    # the last round is what stands before that round's newest lines.
    planned=0
    for _ in $(seq 60); do
      sleep 0.5
      log_text > "$stem-$round.log" || exit $START_FAILED
      new_lines "$stem.before" "$stem-$round.log" > "$stem-$round.new"
      grep -q 'Greedy Scheduler' "$stem-$round.new" && { planned=1; break; }
    done
    (( planned )) || exit $START_FAILED
    sleep 1
    log_text > "$stem-$round.log" || exit $START_FAILED
    scheduler stop >/dev/null || exit $START_FAILED
    new_lines "$stem.before" "$stem-$round.log" > "$stem-$round.new"
    sleep 1
    log_text > "$stem.before" || exit $START_FAILED
    planned_runs "$stem-$round.new" "$when" > "$stem-$round.runs"
    next_round "$stem" "$stem-$round.runs" || exit $START_FAILED
    echo "$round" > "$stem.round"
  done
  exit 0
fi

# A night in a KStars on a screen of its own, started again where it stopped when KStars, its
# screen or its D-Bus does not come up or stops answering, up to three times.
kstars_night() {
  local stem=$1 status display xvfb home
  for attempt in 1 2 3; do
    (( $(date +%s) < deadline )) || return 5
    status=0
    # Xvfb picks a free display itself and names it, so screens started side by side never meet.
    rm -f "$stem.display"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$stem.display" > "$stem.xvfb" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$stem.display" ] && break; sleep 0.2; done
    display=$(tr -dc 0-9 < "$stem.display")
    if [ -n "$display" ]; then
      # A fresh home with its own configuration, data, cache, runtime and temporary folders, for
      # KStars and for what its D-Bus session starts.
      home=$stem-home-$attempt
      rm -rf "$home"
      mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/run" "$home/tmp"
      chmod 700 "$home/run"
      DISPLAY=:$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run TMPDIR=$home/tmp ZELVARO_EKOS_INNER=1 \
        timeout -k 10 $(( deadline - $(date +%s) + 30 )) dbus-run-session -- \
        "$0" "$city" "$province" "$country" "$stem" "$deadline" > "$stem.inner" 2>&1 || status=$?
    else
      status=$START_FAILED
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    case $status in
      0|5) return "$status" ;;
      124|137) return 5 ;;
      "$LOAD_FAILED") echo "KStars lädt den Zeitplan $stem-$(( $(cat "$stem.round") + 1 )).esl nicht." >&2; return 1 ;;
      *) echo "   $city $date: KStars, Xvfb oder D-Bus startete nicht oder antwortete nicht mehr (Status $status, Versuch $attempt von 3)." >&2 ;;
    esac
  done
  echo "   $city $date: KStars startete dreimal nicht." >&2
  return 2
}

# One night, from its options to its report in WORK/CITY-DATE.out; status 1 for a fault of the
# program or its files, 2 for a KStars that did not come up, 5 for a night not finished in time.
check_night() {
  local night=$1 options stem status=0
  IFS='|' read -r city province country options <<< "$night"
  date=$(sed -E 's/.*--datum ([0-9-]+).*/\1/' <<< "$options")
  stem=$work/$city-$date
  # shellcheck disable=SC2086
  if ! "$cli" ekos $options --ohne-katalogdaten --ausgabe "$stem.esl" 2> "$stem.cli"; then
    { echo "zelvaro-cli ekos $options scheiterte:"; cat "$stem.cli"; } >&2
    return 1
  fi
  # The list's jobs with their start times, earliest first.
  python3 - "$stem.esl" > "$stem.jobs" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
jobs = re.findall(r"<Name>([^<]*)</Name>.*?<Condition value='([^']*)'>At</Condition>", text, re.S)
for name, at in sorted(jobs, key=lambda j: j[1]): print(name, at[:16])
PY
  head -1 "$stem.jobs" | cut -d' ' -f2 > "$stem.when"
  echo 0 > "$stem.round"
  : > "$stem.runs"
  : > "$stem.done"
  kstars_night "$stem" || status=$?
  [ "$status" = 1 ] && return 1
  python3 - "$stem.jobs" "$stem.runs" "$city $date" "$(tr '\n' ' ' < "$stem.cli")" "$status" "$(cat "$stem.round")" \
    <<'PY' > "$stem.out"
import sys
from datetime import datetime
jobs = [l.split() for l in open(sys.argv[1]) if l.strip()]
started = {}
for line in open(sys.argv[2]):
    name, start = line.split()[:2]
    started.setdefault(name, []).append(start)
minute = lambda t: datetime.strptime(t, "%Y-%m-%dT%H:%M")
unfinished = sys.argv[5] != "0"
print(f"== {sys.argv[3]}: {len(jobs)} Aufträge, {sys.argv[6]} Planungen; zelvaro-cli: {sys.argv[4].strip()}")
on_time, lost, unchecked = 0, [], []
for name, at in jobs:
    starts = started.get(name, [])
    start = min(starts, key=lambda s: abs((minute(s) - minute(at)).total_seconds()), default=None)
    if start: starts.remove(start)
    late = (minute(start) - minute(at)).total_seconds() / 60 if start else None
    if start is None and unfinished:
        unchecked.append(name); print(f"   {name:6} {at[11:]}  nicht geprüft"); continue
    # A job with a fixed start never starts before it: KStars lists a job it cannot place at
    # the day's 00:00.
    if start is None or late < -3:
        lost.append(name)
        print(f"   {name:6} {at[11:]}  nicht gelaufen" + (f" (KStars: {start[11:]})" if start else "")); continue
    on_time += late <= 3
    print(f"   {name:6} {at[11:]}  gestartet {start[11:]} ({late:+.0f} min)")
ran = len(jobs) - len(lost) - len(unchecked)
print(f"   -> {ran} von {len(jobs)} gelaufen, {on_time} pünktlich (±3 min), verloren: {' '.join(lost) or 'keine'}"
      + (f"; nicht geprüft: {len(unchecked)}" if unchecked else ""))
PY
  return "$status"
}

cli=$(realpath "${1:-build/zelvaro-cli}")
work=$(mktemp -d /tmp/zelvaro-ekos-check.XXXXXX)
echo "Arbeitsordner: $work"
began=$(date +%s)
deadline=$(( began + ${ZELVARO_EKOS_SECONDS:-1020} ))
pids=()
for i in "${!NIGHTS[@]}"; do
  ( status=0; check_night "${NIGHTS[$i]}" || status=$?; echo "$status" > "$work/night-$i.status" ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
result=0
for i in "${!NIGHTS[@]}"; do
  IFS='|' read -r city _ _ options <<< "${NIGHTS[$i]}"
  date=$(sed -E 's/.*--datum ([0-9-]+).*/\1/' <<< "$options")
  status=$(cat "$work/night-$i.status" 2>/dev/null || echo 1)
  [ -f "$work/$city-$date.out" ] && cat "$work/$city-$date.out"
  case $status in
    0) ;;
    5) echo "   $city $date: nach $(( deadline - began )) s nicht zu Ende geprüft."; (( result == 0 )) && result=3 ;;
    2) echo "   $city $date: KStars kam nicht hoch."; (( result == 0 || result == 3 )) && result=2 ;;
    *) echo "   $city $date: Fehler des Programms oder seiner Dateien."; result=1 ;;
  esac
done
echo "KStars-Prüfung: $(( $(date +%s) - began )) s"
exit "$result"
