#!/usr/bin/env python3
"""zelvaro-cli.exe under Wine against the Linux build: the help, and for a few nights CSV, data CSV, text,
the N.I.N.A. sequence and the best nights byte for byte (help, text and sequence end their
lines as the platform does: CR LF on Windows, so there with each LF of Linux's made CR LF);
JSON with the same keys, strings and integers, and floats within a relative 1e-12 (MinGW's
libm rounds a few last bits differently). A start that Wine itself failed is tried again and
told as such; a fault of the program ends the comparison with its status and its message.
Usage: compare_cli.py LINUX_CLI WINE WINDOWS_CLI WORKDIR"""
import json
import math
import os
import re
import subprocess
import sys

linux_cli, wine, windows_cli, workdir = sys.argv[1:5]
NIGHTS = [
    ["--datum", "2026-08-02"],
    ["--datum", "2026-12-21", "--breite", "-33.87", "--laenge", "151.21", "--utc", "11"],
    ["--datum", "2027-03-10", "--breite", "64.1", "--laenge", "-21.9", "--utc", "0", "--sonne", "-12"],
]
RUNS = [(["--help"], "help")]
for night in NIGHTS:
    for fmt in ("csv", "daten", "txt", "json"):
        RUNS.append((["nachtplan", *night, "--format", fmt, "--ohne-katalogdaten"], fmt))
    RUNS.append((["nina", *night, "--ohne-katalogdaten", "--filter", "Hα", "--scharfstellung"], "sequence"))
for fmt in ("csv", "daten", "txt", "json"):
    RUNS.append((["naechte", "--jahr", "2026", "--format", fmt, "--ohne-katalogdaten"], "nights-" + fmt))


def same_json(a, b, where="$"):
    if isinstance(a, float) or isinstance(b, float):
        ok = isinstance(a, (int, float)) and isinstance(b, (int, float)) and \
            math.isclose(a, b, rel_tol=1e-12, abs_tol=0.0)
        return [] if ok else [f"{where}: {a!r} != {b!r}"]
    if type(a) is not type(b):
        return [f"{where}: {type(a).__name__} != {type(b).__name__}"]
    if isinstance(a, dict):
        if list(a) != list(b):
            return [f"{where}: keys {list(a)} != {list(b)}"]
        return [d for k in a for d in same_json(a[k], b[k], f"{where}.{k}")]
    if isinstance(a, list):
        if len(a) != len(b):
            return [f"{where}: {len(a)} != {len(b)} items"]
        return [d for i, (x, y) in enumerate(zip(a, b)) for d in same_json(x, y, f"{where}[{i}]")]
    return [] if a == b else [f"{where}: {a!r} != {b!r}"]


# Lines Wine writes itself: its loader and server ("wine: ..."), and its debug channels; but
# an exception in the program, which Wine reports too, is the program's fault.
WINE_LINE = re.compile(rb"^(wine: |wine64: |wineserver: |([0-9a-f]+:)?(err|fixme|warn|trace):)")
PROGRAM_CRASH = re.compile(rb"^wine: Unhandled|:err:seh:")
WINE_STARTS = 3


def wine_start_failed(done):
    """Whether Wine, not the program, failed: a status, no output, and on stderr at most
    Wine's own lines. The program says why whenever it fails itself."""
    lines = [line for line in done.stderr.splitlines() if line.strip()]
    return done.returncode != 0 and not done.stdout and \
        all(WINE_LINE.match(line) and not PROGRAM_CRASH.search(line) for line in lines)


def describe(command, done):
    return f"{' '.join(command)}: Status {done.returncode}, Fehlerausgabe: {done.stderr.decode(errors='replace')!r}"


def run(command, output_file, under_wine=False):
    """stdout, or the file the program wrote with --ausgabe. Under Wine a start that failed
    in Wine itself is tried again, up to WINE_STARTS times; a fault of the program is not."""
    if output_file:
        command = command + ["--ausgabe", output_file]
    for attempt in range(1, WINE_STARTS + 1):
        done = subprocess.run(command, capture_output=True, timeout=600)
        if done.returncode == 0:
            break
        if not (under_wine and wine_start_failed(done)):
            raise RuntimeError("Programmfehler: " + describe(command, done))
        print(f"    Wine-Startfehler (Versuch {attempt} von {WINE_STARTS}): {describe(command, done)}", flush=True)
    else:
        raise RuntimeError(f"Wine startete das Programm {WINE_STARTS}-mal nicht: " + describe(command, done))
    if output_file:
        with open(output_file, "rb") as f:
            return f.read()
    return done.stdout


os.makedirs(workdir, exist_ok=True)
faults = 0
for number, (args, kind) in enumerate(RUNS):
    # The sequence goes to a file, through a name the ANSI code page could not hold.
    to_file = kind == "sequence"
    name = os.path.join(os.path.abspath(workdir), f"{number:02d} Łódź-Ночь")
    try:
        linux = run([linux_cli, *args], name + ".linux.json" if to_file else None)
        windows = run([wine, windows_cli, *args], name + ".windows.json" if to_file else None, under_wine=True)
    except RuntimeError as fault:
        print(f"{'FEHLER':12} {' '.join(args)}\n    {fault}")
        faults += 1
        continue
    if kind in ("help", "txt", "sequence", "nights-txt"):
        linux = linux.replace(b"\n", b"\r\n")
    if kind.endswith("json"):
        diffs = same_json(json.loads(linux), json.loads(windows))
    else:
        diffs = [] if linux == windows else [f"{len(linux)} bytes != {len(windows)} bytes"]
    status = "gleich" if not diffs else "VERSCHIEDEN"
    print(f"{status:12} {' '.join(args)}")
    for d in diffs[:5]:
        print("    " + d)
    faults += bool(diffs)
sys.exit(1 if faults else 0)
