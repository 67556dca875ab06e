#!/usr/bin/env python3
"""Runs a test program in a real X11 window on a virtual X server: `x11_window_run.py PROGRAM
[ARGS...]` runs PROGRAM under xvfb-run with VOMIRA_TEST_WINDOW=x11. Where xvfb-run or xdotool is
missing, or no X server can start, it says why and exits with 77 (CTest's skip code here)."""
import os
import shutil
import subprocess
import sys

SKIP = 77
SCREEN = ["-s", "-screen 0 1280x1024x24"]


def skip(reason):
    print("skipped: " + reason, flush=True)
    sys.exit(SKIP)


def main():
    if len(sys.argv) < 2:
        print("usage: x11_window_run.py PROGRAM [ARGS...]", file=sys.stderr)
        return 2
    xvfb_run = shutil.which("xvfb-run")
    if not xvfb_run:
        skip("xvfb-run is not installed (scripts/setup installs it)")
    if not shutil.which("xdotool"):
        skip("xdotool is not installed (scripts/setup installs it)")
    try:
        probe = subprocess.run([xvfb_run, "-a", *SCREEN, "true"], capture_output=True, text=True,
                               timeout=30)
    except subprocess.TimeoutExpired:
        skip("no X server could start: xvfb-run did not answer within 30 s")
    if probe.returncode != 0:
        skip("no X server could start under xvfb-run: " + (probe.stderr or probe.stdout).strip())
    env = dict(os.environ, VOMIRA_TEST_WINDOW="x11")
    return subprocess.run([xvfb_run, "-a", *SCREEN, *sys.argv[1:]], env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
