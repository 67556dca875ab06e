#!/usr/bin/env python3
"""The world check run with a picture of each window step (scripts/run --check --screenshot-dir):
the check must pass, and the main screen's picture (hud.png, drawn with the map view hidden)
must match tests/app/golden/world_hud.png within 2/255 per channel over the rectangles of the
controls the check found (its "check: hud control <id> at x,y,w,h" lines); the mailbox's and
the rankings' pictures (mail.png, rankings.png) match world_mail.png and world_rankings.png over
their windows ("check: mail window at x,y,w,h"). With VOMIRA_UPDATE_GOLDEN=1 the pictures are
written as the references instead.

    world_windows.py BUILD_DIR SOURCE_DIR GOLDEN_DIR"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_screen import against_golden, read_png  # noqa: E402

TOLERANCE = 2
# Each window step's picture, its reference and the lines that give the rectangles compared.
STEPS = {"hud": ("world_hud.png", r"check: hud control \d+ at"),
         "mail": ("world_mail.png", r"check: mail window at"),
         "rankings": ("world_rankings.png", r"check: rankings window at")}


def difference_inside(shot, reference, rects):
    """None when the pictures match inside the rectangles, else what differs."""
    w1, h1, c1, r1 = read_png(shot)
    w2, h2, c2, r2 = read_png(reference)
    if (w1, h1) != (w2, h2):
        return "size %dx%d, reference %dx%d" % (w1, h1, w2, h2)
    for rx, ry, rw, rh in rects:
        for y in range(max(0, ry), min(h1, ry + rh)):
            a, b = r1[y], r2[y]
            for x in range(max(0, rx), min(w1, rx + rw)):
                for ch in range(3):
                    d = abs(a[x * c1 + ch] - b[x * c2 + ch])
                    if d > TOLERANCE:
                        return "pixel %d,%d differs by %d/255" % (x, y, d)
    return None


def main():
    build, source, golden = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as root:
        shots = os.path.join(root, "shots")
        env = dict(os.environ, TZ="UTC", VOMIRA_RUN_BUILD=build, VOMIRA_RUN_PREBUILT="1", VOMIRA_RUN_DIR=os.path.join(root, "run"))
        run = subprocess.run(["bash", os.path.join(source, "scripts", "run"), "--check", "--screenshot-dir", shots],
                             capture_output=True, timeout=170, env=env)
        out = run.stdout.decode(errors="replace")
        assert run.returncode == 0, "exit %d\n%s\n%s" % (run.returncode, out, run.stderr.decode(errors="replace")[-3000:])
        problems = []
        for step, (name, line) in STEPS.items():
            rects = [tuple(int(v) for v in m.groups())
                     for m in re.finditer(line + r" (-?\d+),(-?\d+),(\d+),(\d+)", out)]
            assert len(rects) == (7 if step == "hud" else 1), out
            shot = os.path.join(shots, step + ".png")
            assert os.path.exists(shot), "no picture of the step " + step
            reference = os.path.join(golden, name)
            problem = against_golden(shot, reference, lambda s, r: difference_inside(s, r, rects), step)
            if problem:
                problems.append(problem)
        assert not problems, "\n".join(problems)
    return 0


if __name__ == "__main__":
    sys.exit(main())
