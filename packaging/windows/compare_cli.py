#!/usr/bin/env python3
"""zelvaro-cli.exe under Wine against the Linux build: the help, and for a few nights CSV, data CSV, text,
the N.I.N.A. sequence and the best nights byte for byte (help, text and sequence end their
lines as the platform does: CR LF on Windows, so there with each LF of Linux's made CR LF);
JSON with the same keys, strings and integers, and floats within a relative 1e-12 (MinGW's
libm rounds a few last bits differently).
Usage: compare_cli.py LINUX_CLI WINE WINDOWS_CLI WORKDIR"""
import json
import math
import os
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


def run(command, output_file):
    """stdout, or the file the program wrote with --ausgabe."""
    if output_file:
        command = command + ["--ausgabe", output_file]
    done = subprocess.run(command, capture_output=True, timeout=600)
    if done.returncode != 0:
        raise RuntimeError(f"{command}: status {done.returncode}: {done.stderr.decode(errors='replace')}")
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
    linux = run([linux_cli, *args], name + ".linux.json" if to_file else None)
    windows = run([wine, windows_cli, *args], name + ".windows.json" if to_file else None)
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
