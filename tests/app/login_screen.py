#!/usr/bin/env python3
"""Runs the client headless on the kit-made world against vomira-devserver as its own process:
the client starts in its launcher, which asks the update service for the content base and hands
over to the game; the client must reach the login screen (--exit-at login) and exit 0 within its
time-out, and its screenshot must match the reference within 2/255 per channel. The login
service sends no notice ("nochange"), so no notice window covers the screen.

    login_screen.py [--update] [--x11] DEVSERVER VOMIRA WORLD CONTENT REFERENCE.png

With --update the content's file list has a newer version with one more file: the launcher
fetches it with the consent the settings give ("launcher.acceptUpdates"), records the update in
"update.info" and hands over the same content base; the login screen's version label then also
names the update's version (a reference of its own).
With --x11 the client opens its real window on the X server of $DISPLAY (run it under xvfb-run)
instead of running headless, still with the software renderer, and must match the same
reference; without a display it exits 77 (skipped).
With VOMIRA_UPDATE_GOLDEN=1 the screenshot is written as the reference instead."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TOLERANCE = 2


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as (width, height, channels, rows of bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, path + ": unsupported PNG layout"
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def compare(shot, reference):
    w1, h1, c1, r1 = read_png(shot)
    w2, h2, c2, r2 = read_png(reference)
    if (w1, h1) != (w2, h2):
        return "size %dx%d, reference %dx%d" % (w1, h1, w2, h2)
    worst = 0
    for y in range(h1):
        a, b = r1[y], r2[y]
        for x in range(w1):
            for ch in range(3):
                worst = max(worst, abs(a[x * c1 + ch] - b[x * c2 + ch]))
    return None if worst <= TOLERANCE else "a channel differs by %d/255" % worst


# The file the newer resource version adds, and that version.
EXTRA_KEY = "assets/res_and/ui/launcher_update.txt"
EXTRA_BYTES = b"fetched by the launcher\n" * 64
NEW_VER = "2"


def against_golden(shot, reference, difference, name):
    """With VOMIRA_UPDATE_GOLDEN=1 writes the shot as the reference and answers None; otherwise
    answers None when difference(shot, reference) finds none, else the problem with the shot kept
    as <name>.actual.png in the working folder."""
    if os.environ.get("VOMIRA_UPDATE_GOLDEN") == "1":
        shutil.copyfile(shot, reference)
        print("wrote " + reference)
        return None
    assert os.path.exists(reference), "no reference " + reference + " (VOMIRA_UPDATE_GOLDEN=1 writes it)"
    problem = difference(shot, reference)
    if not problem:
        return None
    kept = os.path.join(os.getcwd(), name + ".actual.png")
    shutil.copyfile(shot, kept)
    return "%s differs from %s: %s (the picture is in %s)" % (name, reference, problem, kept)


def newer_content(content, root):
    """A copy of the content folder whose file list has NEW_VER and lists EXTRA_KEY."""
    copy = os.path.join(root, "content")
    shutil.copytree(content, copy, copy_function=os.link)
    path = os.path.join(copy, "filesversion.json")
    with open(path, encoding="utf-8") as f:
        listing = json.load(f)
    os.remove(path)
    listing["ver"] = NEW_VER
    listing["files"][EXTRA_KEY] = {"crc": zlib.crc32(EXTRA_BYTES), "size": len(EXTRA_BYTES)}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(listing, f)
    os.makedirs(os.path.dirname(os.path.join(copy, EXTRA_KEY)), exist_ok=True)
    with open(os.path.join(copy, EXTRA_KEY), "wb") as f:
        f.write(EXTRA_BYTES)
    return copy


def stored(root, name):
    """The paths of the stored files ending in name under the run's storage and documents."""
    found = []
    for top in ("storage", "documents"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            found += [os.path.join(folder, f) for f in files if os.path.join(folder, f).endswith(name)]
    return found


def check_update(root, base):
    infos = stored(root, "/update.info")
    assert len(infos) == 1, "no update record: %s" % infos
    with open(infos[0], encoding="utf-8") as f:
        info = json.load(f)
    assert info == {"ver": NEW_VER, "cdn": base + "/"}, info
    fetched = stored(root, "/" + EXTRA_KEY)
    assert len(fetched) == 1, "the new file was not stored"
    with open(fetched[0], "rb") as f:
        assert f.read() == EXTRA_BYTES, "the stored file differs"


def wait_for_ports(server, log):
    """The ports the test server printed to its log ("<name> port <n>"), once it has printed all
    three; fails when the server ends first or prints them not within 10 s."""
    ports = {}
    for _ in range(200):
        log.seek(0)
        for line in log.read().splitlines():
            words = line.split()
            if len(words) == 3 and words[1] == "port":
                ports[words[0]] = int(words[2])
        if {"game", "login", "http"} <= ports.keys():
            return ports
        assert server.poll() is None, "the test server did not start"
        time.sleep(0.05)
    raise AssertionError("the test server printed no ports")


def saved_account_settings(world, app, root, ports, account):
    """Writes the run's settings into app: the world's settings against the test server's ports,
    with the test login panel's edition entry on its login server and no credential store, and
    the storage's "savedata.cfg" holding the account the login screen saved on an earlier run."""
    with open(os.path.join(world, "settings.json"), encoding="utf-8") as f:
        settings = json.load(f)
    base = "http://127.0.0.1:%d" % ports["http"]
    settings.setdefault("sdk", {})["loginHost"] = base
    settings.setdefault("update", {})["serviceUrl"] = base
    login = settings.setdefault("login", {})
    login["credentialStore"] = "none"
    login["editionTestServer"] = "127.0.0.1:%d" % ports["login"]
    storage = os.path.join(root, "storage")
    settings["roots"] = {"storage": storage, "documents": os.path.join(root, "documents")}
    with open(os.path.join(app, "settings.json"), "w", encoding="utf-8") as f:
        json.dump(settings, f, ensure_ascii=False)
    os.makedirs(storage, exist_ok=True)
    with open(os.path.join(storage, "savedata.cfg"), "w", encoding="utf-8") as f:
        json.dump({"username": account}, f)


class ServerLog:
    """The test server's output, read afresh at each look: ports, received messages, steps."""

    def __init__(self, log):
        self.log = log

    def lines(self):
        self.log.seek(0)
        return self.log.read().splitlines()

    def count(self, line):
        return sum(1 for l in self.lines() if l == line)

    def count_prefix(self, prefix):
        return sum(1 for l in self.lines() if l.startswith(prefix))

    def starting(self, prefix):
        return [l for l in self.lines() if l.startswith(prefix)]


def main():
    args = sys.argv[1:]
    flags = set()
    while args and args[0] in ("--update", "--x11"):
        flags.add(args.pop(0))
    update, x11 = "--update" in flags, "--x11" in flags
    devserver, vomira, world, content, reference = args[:5]
    if x11 and not os.environ.get("DISPLAY"):
        print("skipped: no X display (run under xvfb-run)")
        return 77
    with tempfile.TemporaryDirectory() as root:
        app = os.path.join(root, "app")
        shutil.copytree(world, app, copy_function=os.link)
        os.remove(os.path.join(app, "settings.json"))
        if update:
            content = newer_content(content, root)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "xdg"), VOMIRA_PASSWORD="pw",
                   SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        client_env, mode = env, ["--headless"]
        if x11:
            # The window's own renderer is SDL's software one, as headless, drawing into the
            # window's framebuffer: the pixels must be the same.
            client_env = dict(env, SDL_VIDEODRIVER="x11", SDL_RENDER_DRIVER="software",
                              SDL_FRAMEBUFFER_ACCELERATION="0")
            mode = []
        log = open(os.path.join(root, "devserver.log"), "w+")
        server = subprocess.Popen(
            [devserver, "--login-account", "tester", "--http-root", content, "--update-answer",
             "content:" + NEW_VER if update else "content", "--notice", "nochange",
             "--settings", os.path.join(world, "settings.json")], stdout=log, env=env)
        try:
            ports = wait_for_ports(server, log)
            with open(os.path.join(world, "settings.json"), encoding="utf-8") as f:
                settings = json.load(f)
            base = "http://127.0.0.1:%d" % ports["http"]
            settings.setdefault("sdk", {})["loginHost"] = base
            settings.setdefault("update", {})["serviceUrl"] = base
            if update:
                settings.setdefault("launcher", {})["acceptUpdates"] = True
            settings["roots"] = {"storage": os.path.join(root, "storage"),
                                 "documents": os.path.join(root, "documents")}
            with open(os.path.join(app, "settings.json"), "w", encoding="utf-8") as f:
                json.dump(settings, f, ensure_ascii=False)

            shot = os.path.join(root, "login.png")
            started = time.monotonic()
            run = subprocess.run([vomira, "--app-dir", app] + mode + ["--exit-at", "login",
                                  "--screenshot", shot, "--timeout", "60"],
                                 capture_output=True, timeout=120, env=client_env)
            took = time.monotonic() - started
            out = run.stdout.decode(errors="replace")
            err = run.stderr.decode(errors="replace")[-3000:]
            assert run.returncode == 0, "exit %d\n%s\n%s" % (run.returncode, out, err)
            assert "reached login" in out, out
            print("reached the login screen in %.1f s" % took)
            # The client asked the update service for the content base.
            log.seek(0)
            assert "plat=android" in log.read(), "no update query recorded"
            if update:
                check_update(root, base)

            problem = against_golden(shot, reference, compare, "login_screen")
            if problem:
                raise AssertionError(problem)
        finally:
            server.terminate()
            server.wait(timeout=10)
            log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
