#!/usr/bin/env python3
"""Runs the client headless on the kit-made world against vomira-devserver as its own process,
from the start into the sample map: the launcher hands over, the desktop's test login panel
shows the account the login screen saved ("savedata.cfg"), --enter chooses the edition's test
server (the test server's login server), types the password and taps the login, then Enter on
the role screen (the account's one role); the map change loads the sample town's shipped
package, and the client must reach the game state on it (--exit-at game) and exit 0 within its
time-out with its last frame written, and with a picture of the login screen, the role screen and
the game (--screenshot-dir; the account's role is one whose hero magic the table does not have).

    enter_map.py DEVSERVER VOMIRA WORLD CONTENT

The screenshot is kept beside the test (enter_map.png) for a look; it is compared with nothing,
as tiles still arriving and the town's creatures move on the real clock."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_screen import read_png, saved_account_settings, wait_for_ports  # noqa: E402

ACCOUNT = "tester"
# The zone of the test login panel's edition entry.
TEST_ZONE = "10999"


def main():
    devserver, vomira, world, content = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as root:
        app = os.path.join(root, "app")
        shutil.copytree(world, app, copy_function=os.link)
        os.remove(os.path.join(app, "settings.json"))
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "xdg"), VOMIRA_PASSWORD="pw",
                   SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        log = open(os.path.join(root, "devserver.log"), "w+")
        server = subprocess.Popen(
            [devserver, "--login-account", ACCOUNT, "--http-root", content, "--update-answer", "content",
             "--login-zone", TEST_ZONE, "--notice", "nochange", "--settings", os.path.join(world, "settings.json")],
            stdout=log, env=env)
        try:
            ports = wait_for_ports(server, log)
            # The account the login screen saved on an earlier run, on the edition's test entry.
            saved_account_settings(world, app, root, ports, ACCOUNT)

            shot = os.path.join(root, "game.png")
            shots = os.path.join(root, "shots")
            started = time.monotonic()
            run = subprocess.run([vomira, "--app-dir", app, "--headless", "--enter", "--exit-at", "game",
                                  "--screenshot", shot, "--screenshot-dir", shots, "--timeout", "45"],
                                 capture_output=True, timeout=90, env=env)
            took = time.monotonic() - started
            out = run.stdout.decode(errors="replace")
            err = run.stderr.decode(errors="replace")[-3000:]
            log.seek(0)
            assert run.returncode == 0, "exit %d\n%s\n%s\n%s" % (run.returncode, out, err, log.read())
            for line in ("enter: login", "enter: role", "reached game"):
                assert line in out, out
            print("reached the game in %.1f s" % took)
            width, height, _, rows = read_png(shot)
            assert (width, height) == (1366, 768), (width, height)
            assert len(set(rows[height // 2])) > 1, "the game's frame is blank"
            for state in ("login", "selchar", "game"):
                picture = os.path.join(shots, state + ".png")
                assert os.path.exists(picture), "no picture of " + state
                assert read_png(picture)[:2] == (1366, 768), picture
            shutil.copyfile(shot, os.path.join(os.getcwd(), "enter_map.png"))
        finally:
            server.terminate()
            server.wait(timeout=10)
            log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
