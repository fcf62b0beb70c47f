#!/usr/bin/env python3
"""The test programs under Wine through ctest, rerunning only what Wine itself can cause.

Under Wine a test program now and then hangs at its start or at its end after its test
passed, and ctest reports a time-out; or Wine itself loses its server ("wine client error:")
or cannot start a program. Such a test is run again, up to twice; a failed assertion or a
crash without a word of Wine's is a fault of the program and never is.

Usage: wine_ctest.py BUILD TIMEOUT [CTEST ARGUMENT ...]
"""
import re
import subprocess
import sys

RERUNS = 2
# "12/416 Test #12: Engine.Something .......***Timeout 120.01 sec"
STATUS = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\s*(\*\*\*\S+|Passed|Not Run)")
START = re.compile(r"^\s*Start\s+\d+: ")
# Wine's own words when it, not the program, failed; "wine: Unhandled page fault" is the program's.
WINE_FAILURE = re.compile(r"^(wine client error:|wine: (could not|cannot|failed|chdir))", re.M)


def run(build, timeout, extra):
    command = ["ctest", "--test-dir", build, "--output-on-failure", "-j2", "--timeout", str(timeout), *extra]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    again, failed, output = [], [], {}  # again: Wine's, to be run again
    current = None  # the failed test whose output ctest prints now
    for line in process.stdout:
        sys.stdout.write(line)
        match = STATUS.match(line)
        if not match:
            if current and START.match(line):
                current = None
            elif current:
                output[current] += line
            continue
        current = None
        if not match.group(2).startswith("***") or match.group(2) == "***Skipped":
            continue
        (again if match.group(2) == "***Timeout" else failed).append(match.group(1))
        current = match.group(1)
        output[current] = ""
    process.wait()
    # Those whose output shows Wine failing are Wine's, as a time-out is.
    wines = [name for name in failed if WINE_FAILURE.search(output[name])]
    again += wines
    failed = [name for name in failed if name not in wines]
    if process.returncode != 0 and not again and not failed:
        failed.append(f"ctest selbst (Status {process.returncode})")
    return again, failed


def main():
    build, timeout, extra = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    again, faults = run(build, timeout, extra)
    for attempt in range(1, RERUNS + 1):
        if not again:
            break
        print(f"== Zeitüberschreitung oder Fehler von Wine ({len(again)} Test(s)), Versuch {attempt + 1}: "
              + ", ".join(again), flush=True)
        pattern = "^(" + "|".join(re.escape(name) for name in again) + ")$"
        again, failed = run(build, timeout, ["-R", pattern])
        faults += failed
    if faults:
        print("Programmfehler (nicht wiederholt): " + ", ".join(faults), file=sys.stderr)
    if again:
        print(f"Zeitüberschreitung oder Fehler von Wine auch nach {RERUNS + 1} Läufen: " + ", ".join(again),
              file=sys.stderr)
    return 1 if faults or again else 0


if __name__ == "__main__":
    sys.exit(main())
