#!/usr/bin/env python3
"""The world check run with a picture of each window step (scripts/run --check --screenshot-dir):
the check must pass, the main screen's picture (hud.png, drawn with the map view hidden) must
match tests/app/golden/world_hud.png within 2/255 per channel over the rectangles of the
controls the check found (its "check: hud control <id> at x,y,w,h" lines), and the divine
furnace's (divine furnace.png, tab 0 with its track) tests/app/golden/world_furnace.png over the
window's rectangle ("check: divine furnace window at x,y,w,h"), and the hero summon window's
(hero summon.png, hero 3's tab with its model, figures and equipment)
tests/app/golden/world_herosummon.png over its rectangle. With VOMIRA_UPDATE_GOLDEN=1 the
pictures are written as the references instead.

    world_windows.py BUILD_DIR SOURCE_DIR GOLDEN_DIR"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_screen import against_golden, read_png  # noqa: E402

TOLERANCE = 2
# Each window step's picture and its reference.
STEPS = {"hud": "world_hud.png", "divine furnace": "world_furnace.png", "hero summon": "world_herosummon.png"}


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
        env = dict(os.environ, VOMIRA_RUN_BUILD=build, VOMIRA_RUN_PREBUILT="1", VOMIRA_RUN_DIR=os.path.join(root, "run"))
        run = subprocess.run(["bash", os.path.join(source, "scripts", "run"), "--check", "--screenshot-dir", shots],
                             capture_output=True, timeout=170, env=env)
        out = run.stdout.decode(errors="replace")
        assert run.returncode == 0, "exit %d\n%s\n%s" % (run.returncode, out, run.stderr.decode(errors="replace")[-3000:])
        def found(pattern):
            return [tuple(int(v) for v in m.groups()) for m in re.finditer(pattern + r" at (-?\d+),(-?\d+),(\d+),(\d+)", out)]
        rects = {"hud": found(r"check: hud control \d+"), "divine furnace": found(r"check: divine furnace window"),
                 "hero summon": found(r"check: hero summon window")}
        assert len(rects["hud"]) == 7, out
        assert len(rects["divine furnace"]) == 1, out
        assert len(rects["hero summon"]) == 1, out
        problems = []
        for step, name in STEPS.items():
            shot = os.path.join(shots, step + ".png")
            assert os.path.exists(shot), "no picture of the step " + step
            reference = os.path.join(golden, name)
            problem = against_golden(shot, reference, lambda s, r, step=step: difference_inside(s, r, rects[step]), step)
            if problem:
                problems.append(problem)
        assert not problems, "\n".join(problems)
    return 0


if __name__ == "__main__":
    sys.exit(main())
