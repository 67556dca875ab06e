#!/usr/bin/env python3
"""A new player's path headless, against vomira-devserver as its own process, with a picture of
each screen compared with its reference (tests/app/golden/new_player_<screen>.png):

  1. a new account (--login-roles 0) whose name the login screen saved on an earlier run:
     --enter logs it in on the test login panel; no role, so role creation comes with the name it
     proposes (the run's random numbers are seeded); Start sends the creation (0x012C, 206 bytes),
     the new role list leads to its selection (0x0107) and the game login to the map-loading
     screen, where the client stays (the server sends no stage). The server's options of a new
     character (0x02AA with boNewHuman 1) get one 0x02AA equal to the default options;
  2. the same player returns on the same storage: the login, role selection with the new role
     chosen, Enter (0x0107) and the map-loading screen again.

    new_player_screens.py DEVSERVER VOMIRA WORLD CONTENT GOLDEN_DIR

The client writes a picture of each screen once it stands (--screenshot-dir). Compared are the
login screen, role creation, role selection and the map-loading screen; the rectangles of
WEAPON and RUNNER (what moves on the real clock) are left out of the comparison, the rest
must match within 2/255 per channel. With VOMIRA_UPDATE_GOLDEN=1 the pictures are written as
the references instead."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_screen import ServerLog, against_golden, read_png, saved_account_settings, wait_for_ports  # noqa: E402

ACCOUNT, PASSWORD = "newbie", "fresh9start"
# The zone of the test login panel's edition entry.
TEST_ZONE = "10999"
SEED = "7"
TOLERANCE = 2

# What moves on the real clock: the hero's weapon animation on the role screens and the running
# figure of the map-loading screen (x, y, width, height).
WEAPON = (400, 160, 24, 24)
RUNNER = (290, 590, 50, 60)
# The pictures compared: (run, state picture, reference name, rectangles left out).
PICTURES = [
    (1, "login", "new_player_login", []),
    (1, "selchar", "new_player_create", [WEAPON]),
    (2, "selchar", "new_player_select", [WEAPON]),
    (1, "loadmap", "new_player_loadmap", [RUNNER]),
]


def default_options():
    """The options a new character gets (0x02AA as the client sends it, 66 bytes): the head,
    boNewHuman 0, nSize 53, then the defaults of the assist settings."""
    body = bytearray(66)
    body[0:8] = (60).to_bytes(4, "little") + b"\0\0\x02\xaa"
    body[9:13] = (53).to_bytes(4, "little")

    def put(offset, value, width=1):
        body[offset:offset + width] = value.to_bytes(width, "little")
    put(13, 1)   # background music
    put(14, 1)   # effect sounds
    put(15, 1)   # automatic return
    put(16, 5)   # at 5 % HP
    put(17, 41, 4)  # with item 41
    put(21, 1)   # HP potion
    put(22, 50)  # below 50 %
    put(23, 3, 4)   # item 3
    put(27, 1)   # MP potion
    put(28, 50)  # below 50 %
    put(29, 3, 4)   # item 3
    put(33, 1)   # the three automatic skills on, the other three kept (0)
    put(36, 1)
    put(37, 1)
    put(39, 1)   # pick up by grade
    put(40, 1, 4)   # from grade 1
    put(44, 1, 4)   # red items
    put(48, 1)   # potions
    put(49, 1)   # other items
    put(50, 1)   # gold
    return bytes(body)


def masked_difference(shot, reference, masks):
    """None when the pictures match outside the masks, else what differs."""
    w1, h1, c1, r1 = read_png(shot)
    w2, h2, c2, r2 = read_png(reference)
    if (w1, h1) != (w2, h2):
        return "size %dx%d, reference %dx%d" % (w1, h1, w2, h2)
    for y in range(h1):
        a, b = r1[y], r2[y]
        left_out = [(mx, mx + mw) for mx, my, mw, mh in masks if my <= y < my + mh]
        for x in range(w1):
            if any(lo <= x < hi for lo, hi in left_out):
                continue
            for ch in range(3):
                d = abs(a[x * c1 + ch] - b[x * c2 + ch])
                if d > TOLERANCE:
                    return "pixel %d,%d differs by %d/255" % (x, y, d)
    return None


def run_client(vomira, app, env, shots):
    run = subprocess.run([vomira, "--app-dir", app, "--headless", "--enter", "--seed", SEED, "--exit-at", "loadmap",
                          "--screenshot-dir", shots, "--timeout", "60"], capture_output=True, timeout=120, env=env)
    out = run.stdout.decode(errors="replace")
    err = run.stderr.decode(errors="replace")[-3000:]
    assert run.returncode == 0, "exit %d\n%s\n%s" % (run.returncode, out, err)
    assert "reached loadmap" in out, out
    return out


def main():
    devserver, vomira, world, content, golden = sys.argv[1:6]
    with tempfile.TemporaryDirectory() as root:
        app = os.path.join(root, "app")
        shutil.copytree(world, app, copy_function=os.link)
        os.remove(os.path.join(app, "settings.json"))
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "xdg"), VOMIRA_PASSWORD=PASSWORD,
                   SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        log = open(os.path.join(root, "devserver.log"), "w+")
        server_process = subprocess.Popen(
            [devserver, "--login-account", ACCOUNT, "--login-roles", "0", "--login-zone", TEST_ZONE,
             "--stages", "0", "--new-human", "1", "--log-messages", "1", "--log-bytes", "0x02AA",
             "--http-root", content, "--update-answer", "content", "--update-answer", "content",
             "--notice", "nochange", "--settings", os.path.join(world, "settings.json")], stdout=log, env=env)
        server = ServerLog(log)
        try:
            ports = wait_for_ports(server_process, log)
            saved_account_settings(world, app, root, ports, ACCOUNT)

            shots = {1: os.path.join(root, "new"), 2: os.path.join(root, "returning")}
            started = time.monotonic()
            out = run_client(vomira, app, env, shots[1])
            print("the new player reached the map-loading screen in %.1f s" % (time.monotonic() - started))
            for line in ("enter: login", "enter: create"):
                assert line in out, out
            assert server.count("received login 0x012C 206") == 1, server.lines()
            created = server.starting("step create ")
            assert len(created) == 1 and created[0].endswith(" country 1"), created
            role = created[0].split()[2]
            assert server.count("step select " + role) == 1, server.lines()
            assert server.count("step gamelogin %s@%s" % (ACCOUNT, TEST_ZONE)) == 1, server.lines()
            answers = server.starting("bytes game 0x02AA ")
            assert answers == ["bytes game 0x02AA " + default_options().hex()], \
                "the new character's options were not answered with the defaults: %s" % answers

            started = time.monotonic()
            out = run_client(vomira, app, env, shots[2])
            print("the returning player reached the map-loading screen in %.1f s" % (time.monotonic() - started))
            assert "enter: role" in out and "enter: create" not in out, out
            assert server.count("received login 0x012C 206") == 1, "a second role was created"
            assert server.count("step select " + role) == 2, server.lines()
            assert server.count("received login 0x0107 61") == 2, server.lines()
            assert server.starting("bytes game 0x02AA ") == ["bytes game 0x02AA " + default_options().hex()] * 2, \
                "the second game login's options were not answered with the defaults"

            problems = []
            for run, state, name, masks in PICTURES:
                shot = os.path.join(shots[run], state + ".png")
                assert os.path.exists(shot), "no picture of " + name
                reference = os.path.join(golden, name + ".png")
                problem = against_golden(shot, reference, lambda s, r: masked_difference(s, r, masks), name)
                if problem:
                    problems.append(problem)
            assert not problems, "\n".join(problems)
        finally:
            server_process.terminate()
            server_process.wait(timeout=10)
            if os.environ.get("VOMIRA_NEW_PLAYER_LOG") == "1":
                print("\n".join(server.lines()))
            log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
