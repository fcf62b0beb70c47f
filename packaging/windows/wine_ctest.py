#!/usr/bin/env python3
"""The test programs under Wine through ctest, rerunning only what Wine itself can cause.

Under Wine a test program now and then hangs at its start or at its end after its test
passed; ctest then reports a time-out. A time-out is run again, up to twice; a failed
assertion or a crash is a fault of the program and never is.

Usage: wine_ctest.py BUILD TIMEOUT [CTEST ARGUMENT ...]
"""
import re
import subprocess
import sys

RERUNS = 2
# "12/416 Test #12: Engine.Something .......***Timeout 120.01 sec"
STATUS = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\s*(\*\*\*\S+|Passed|Not Run)")


def run(build, timeout, extra):
    command = ["ctest", "--test-dir", build, "--output-on-failure", "-j2", "--timeout", str(timeout), *extra]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    timed_out, failed = [], []
    for line in process.stdout:
        sys.stdout.write(line)
        match = STATUS.match(line)
        if not match or not match.group(2).startswith("***") or match.group(2) == "***Skipped":
            continue
        (timed_out if match.group(2) == "***Timeout" else failed).append(match.group(1))
    process.wait()
    if process.returncode != 0 and not timed_out and not failed:
        failed.append(f"ctest selbst (Status {process.returncode})")
    return timed_out, failed


def main():
    build, timeout, extra = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    timed_out, faults = run(build, timeout, extra)
    for attempt in range(1, RERUNS + 1):
        if not timed_out:
            break
        print(f"== Zeitüberschreitung unter Wine ({len(timed_out)} Test(s)), Versuch {attempt + 1}: "
              + ", ".join(timed_out), flush=True)
        pattern = "^(" + "|".join(re.escape(name) for name in timed_out) + ")$"
        timed_out, failed = run(build, timeout, ["-R", pattern])
        faults += failed
    if faults:
        print("Programmfehler (nicht wiederholt): " + ", ".join(faults), file=sys.stderr)
    if timed_out:
        print(f"Zeitüberschreitung auch nach {RERUNS + 1} Läufen: " + ", ".join(timed_out), file=sys.stderr)
    return 1 if faults or timed_out else 0


if __name__ == "__main__":
    sys.exit(main())
