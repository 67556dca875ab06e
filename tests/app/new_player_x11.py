#!/usr/bin/env python3
"""A new player's path in the client itself, in a real X11 window on a virtual X server, against
vomira-devserver as its own process, driven by xdotool clicks and typing:

  1. empty storage, the loopback test server (the first built-in one) chosen, a new account's name
     and password typed, login; no role, so role creation comes; a name typed; Start sends the
     creation (0x012C, 206 bytes), the new role list leads to the selection (0x0107) and the
     client reaches the map-loading screen (--exit-at loadmap exits 0);
  2. the same player returns on the same storage: login, role selection with the new role,
     Enter sends 0x0107 and the client reaches the map-loading screen again.

    new_player_x11.py DEVSERVER VOMIRA WORLD CONTENT

Each step is checked by the test server's record of messages and steps (--log-messages) and by
the client's exit code; click positions come from the kit's layouts. Every wait is bounded; a
click that lands while a screen is still moving in is repeated until the server sees its effect.
Where xvfb-run or xdotool is missing or no X server starts, it exits 77 (CTest's skip code)."""
import ctypes
import ctypes.util
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
# The window's size: the design size, so layout positions are window positions.
DESIGN = (1366, 768)
SCREEN_SIZE = (1600, 1000)
SCREEN = "-screen 0 %dx%dx24" % SCREEN_SIZE
HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = os.path.join(HERE, "..", "..", "assets", "ui")
sys.path.insert(0, HERE)
from login_screen import ServerLog as Server  # noqa: E402
ACCOUNT, PASSWORD, ROLE, ZONE = "newbie", "fresh9start", "Nova", "2"


def skip(reason):
    print("skipped: " + reason, flush=True)
    sys.exit(SKIP)


def centre(layout, control_id):
    """The centre of a control of a kit layout in design coordinates (the dialogs fill the
    design size at 0, 0)."""
    with open(os.path.join(LAYOUTS, layout + ".json"), encoding="utf-8") as f:
        controls = {c["id"]: c for c in json.load(f)["dialog"]["controls"]}
    c = controls[control_id]
    x, y, w, h = (int(v) for v in c["rect"].split(","))
    x, y = x + w // 2, y + h // 2
    while c["parentid"]:
        c = controls[c["parentid"]]
        px, py = (int(v) for v in c["rect"].split(",")[:2])
        x, y = x + px, y + py
    return x, y


def xdo(*args):
    # A loaded machine may keep xdotool (and the window it waits for) slow for several seconds.
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True, timeout=30,
                   stdout=subprocess.DEVNULL)


def wait(what, done, seconds, client=None):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if done():
            return
        if client is not None and client.poll() is not None:
            # The server prints what it saw within about 50 ms: the client may end first.
            time.sleep(0.3)
            if done():
                return
            raise AssertionError("the client ended (%d) while waiting for %s" % (client.returncode, what))
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def find_window(client):
    found = []

    def search():
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(client.pid)],
                           capture_output=True, text=True, timeout=10)
        for w in r.stdout.split():
            g = subprocess.run(["xdotool", "getwindowgeometry", w], capture_output=True, text=True, timeout=10)
            if "Geometry: %dx%d" % DESIGN in g.stdout:
                found[:] = [w]
        return bool(found)
    wait("the client's window", search, 90, client)
    return found[-1]


def click(window, layout, control_id):
    x, y = centre(layout, control_id)
    xdo("mousemove", "--window", window, x, y)
    xdo("click", 1)


# The login screen's drop-down list of test servers: the built-in ones of a fresh storage, one row
# each of this height from the list's top, above the server selector (panel 15).
BUILT_IN_SERVERS, SERVER_ROW_STEP, SERVER_ROW_HEIGHT, SERVER_LIST_FOOT = 3, 62, 50, 55


def choose_first_server(window):
    """Opens the test servers' list and chooses its first row, the loopback server."""
    click(window, "server", 15)
    time.sleep(0.2)
    x, selector_top = centre("server", 15)
    selector_top -= 30  # panel 15 is 60 high
    top = selector_top - (BUILT_IN_SERVERS * SERVER_ROW_STEP + SERVER_LIST_FOOT)
    xdo("mousemove", "--window", window, x, top + SERVER_ROW_HEIGHT // 2)
    xdo("click", 1)
    time.sleep(0.2)


def type_into(window, layout, control_id, text):
    """Focuses an edit, empties it and types text."""
    click(window, layout, control_id)
    time.sleep(0.2)
    xdo("key", "--delay", 5, *(["End"] + ["BackSpace"] * 24))
    xdo("type", "--delay", 20, text)


def until(what, act, done, seconds, client, every=3):
    """Acts, then waits up to `every` seconds for the server's record of its effect; acts again
    when there is none, until `seconds` have passed. A loaded machine may take long to stand a
    screen up, so the bound is the time the server's record may take, not a number of tries."""
    end = time.monotonic() + seconds
    acts = 0
    while time.monotonic() < end:
        act()
        acts += 1
        try:
            return wait(what, done, min(every, max(0.1, end - time.monotonic())), client)
        except AssertionError:
            if client.poll() is not None:
                raise
    raise AssertionError("no %s within %d s (%d clicks)" % (what, seconds, acts))


def grab_area(x0, y0, w, h):
    """RGB rows of a rectangle of the virtual X screen (through libX11), or None."""
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        return None
    try:
        pointer = x.XGetImage(display, x.XDefaultRootWindow(display), x0, y0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not pointer or pointer.contents.bits_per_pixel != 32:
            return None
        image = pointer.contents
        raw = ctypes.string_at(image.data, image.bytes_per_line * h)
        rows = []
        for y in range(h):
            line = raw[y * image.bytes_per_line:y * image.bytes_per_line + w * 4]
            rgb = bytearray(w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(rgb))
        return rows
    finally:
        x.XCloseDisplay(display)


def save_screen(path):
    """Writes the virtual X screen as PNG, to see where a failed run stood."""
    w, h = SCREEN_SIZE
    rows = grab_area(0, 0, w, h)
    if not rows:
        return

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in rows))) + chunk(b"IEND", b""))


def window_origin(window):
    """Where the window's top left corner stands on the screen."""
    g = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True, text=True, timeout=10)
    for line in g.stdout.splitlines():
        line = line.strip()
        if line.startswith("Position:"):
            x, y = line.split()[1].split(",")
            return int(x), int(y)
    raise AssertionError("no position of the window: " + g.stdout)


def controls_picture(window, layout, control_ids):
    """The pixels of a layout's controls' places on the screen, or None."""
    ox, oy = window_origin(window)
    with open(os.path.join(LAYOUTS, layout + ".json"), encoding="utf-8") as f:
        controls = {c["id"]: c for c in json.load(f)["dialog"]["controls"]}
    out = []
    for control_id in control_ids:
        cx, cy = centre(layout, control_id)
        w, h = (int(v) for v in controls[control_id]["rect"].split(",")[2:4])
        rows = grab_area(ox + cx - w // 2, oy + cy - h // 2, w, h)
        if rows is None:
            return None
        out += rows
    return out


# How long the pictures of a screen that slid in stay alike before it counts as standing: longer
# than its slide.
STANDING_SECONDS = 0.4


def wait_standing(what, window, layout, control_ids, before, seconds, client):
    """Waits until a screen that slides in stands: the pictures of its controls' final places
    differ from `before` (what the screen showed there until then) and stay alike for
    STANDING_SECONDS."""
    seen = {"picture": None, "since": 0.0}

    def standing():
        now = controls_picture(window, layout, control_ids)
        if now is None:
            raise AssertionError("the screen cannot be read")
        if now == before or now != seen["picture"]:
            seen["picture"], seen["since"] = now, time.monotonic()
            return False
        return time.monotonic() - seen["since"] >= STANDING_SECONDS
    wait(what, standing, seconds, client)


class XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + \
        [("data", ctypes.c_void_p)] + \
        [(name, ctypes.c_int) for name in ("byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad",
                                           "depth", "bytes_per_line", "bits_per_pixel")]


def run_client(vomira, app, env, drive):
    client = subprocess.Popen([vomira, "--app-dir", app, "--exit-at", "loadmap", "--timeout", "70"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    try:
        window = find_window(client)
        xdo("windowfocus", "--sync", window)
        try:
            drive(window, client)
        except (AssertionError, subprocess.SubprocessError) as e:
            kept = os.path.join(os.getcwd(), "new_player_x11.failure.png")
            try:
                save_screen(kept)
            except OSError:
                pass
            client.kill()
            out, err = client.communicate(timeout=10)
            raise AssertionError("%s (the screen is in %s)\nthe client's output:\n%s\n%s" % (
                e, kept, out.decode(errors="replace"), err.decode(errors="replace")[-3000:])) from None
        out, err = client.communicate(timeout=75)
    finally:
        if client.poll() is None:
            client.kill()
            client.wait()
    out, err = out.decode(errors="replace"), err.decode(errors="replace")[-3000:]
    assert client.returncode == 0, "exit %d\n%s\n%s" % (client.returncode, out, err)
    assert "reached loadmap" in out, out


def log_in(server, window, client, notices):
    # The login screen is built once it has asked for the notice; it then takes a few frames to
    # stand, and a click that comes too early is repeated below until the server sees the login.
    wait("the login screen", lambda: server.count("request GET /getNotice.php") > notices, 30, client)
    logins = server.count("step login %s@%s" % (ACCOUNT, ZONE))

    def act():
        choose_first_server(window)
        type_into(window, "server", 34, ACCOUNT)
        type_into(window, "server", 35, PASSWORD)
        click(window, "server", 2)
    until("login", act, lambda: server.count("step login %s@%s" % (ACCOUNT, ZONE)) > logins, 45, client)


def inner(devserver, vomira, world, content):
    with tempfile.TemporaryDirectory() as root:
        app = os.path.join(root, "app")
        shutil.copytree(world, app, copy_function=os.link)
        os.remove(os.path.join(app, "settings.json"))
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "xdg"), VOMIRA_PASSWORD=PASSWORD,
                   SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        log = open(os.path.join(root, "devserver.log"), "w+")
        server_process = subprocess.Popen(
            [devserver, "--login-account", ACCOUNT, "--login-roles", "0", "--login-zone", ZONE,
             "--log-messages", "1", "--http-root", content, "--update-answer", "content",
             "--notice", "nochange", "--settings", os.path.join(world, "settings.json")],
            stdout=log, env=env)
        server = Server(log)
        try:
            ports = {}

            def started():
                assert server_process.poll() is None, "the test server did not start"
                for line in server.lines():
                    words = line.split()
                    if len(words) == 3 and words[1] == "port":
                        ports[words[0]] = int(words[2])
                return {"game", "login", "http"} <= ports.keys()
            wait("the test server's ports", started, 10)
            with open(os.path.join(world, "settings.json"), encoding="utf-8") as f:
                settings = json.load(f)
            base = "http://127.0.0.1:%d" % ports["http"]
            settings["profile"] = "desktop"
            settings.setdefault("sdk", {})["loginHost"] = base
            settings.setdefault("update", {})["serviceUrl"] = base
            # The first built-in test server is the loopback login server.
            settings.setdefault("login", {})["testServerB"] = "127.0.0.1:%d" % ports["login"]
            settings["roots"] = {"storage": os.path.join(root, "storage"),
                                 "documents": os.path.join(root, "documents")}
            with open(os.path.join(app, "settings.json"), "w", encoding="utf-8") as f:
                json.dump(settings, f, ensure_ascii=False)

            def new_player(window, client):
                log_in(server, window, client, 0)
                # The login screen still stands when the server has seen the login.
                creation = ("createhero", (14, 17))
                login_screen = controls_picture(window, *creation)

                # Role creation is built from its layout and slides in over 250 ms. Nothing the
                # server sees tells that it stands, and a Start that lands before the typed name
                # would create a role of the drawn name: the name's edit and Start must stand in
                # their places on the screen first. The keys and the click reach the client in the
                # order they were sent.
                wait_standing("role creation in place", window, *creation, login_screen, 30, client)

                def create():
                    type_into(window, "createhero", 14, ROLE)
                    click(window, "createhero", 17)
                until("role creation", create, lambda: server.count_prefix("step create") > 0, 45, client)
                assert server.count("received login 0x012C 206") == 1, server.lines()
                assert server.count_prefix("step create %s job " % ROLE) == 1, "the typed name was not sent"
                step = [l for l in server.lines() if l.startswith("step create ")]
                assert len(step) == 1 and step[0].endswith(" country 1"), step
                wait("the selection of the new role", lambda: server.count("step select " + ROLE) == 1, 30, client)
                wait("the game login", lambda: server.count("step gamelogin %s@%s" % (ACCOUNT, ZONE)) == 1,
                     30, client)

            started_at = time.monotonic()
            run_client(vomira, app, env, new_player)
            print("the new player reached the map-loading screen in %.1f s" % (time.monotonic() - started_at))

            def returning_player(window, client):
                log_in(server, window, client, server.count("request GET /getNotice.php"))
                until("the selection", lambda: click(window, "selectrole", 1),
                      lambda: server.count("step select " + ROLE) == 2, 45, client)
                wait("the game login", lambda: server.count("step gamelogin %s@%s" % (ACCOUNT, ZONE)) == 2,
                     30, client)

            started_at = time.monotonic()
            run_client(vomira, app, env, returning_player)
            print("the returning player reached the map-loading screen in %.1f s" % (time.monotonic() - started_at))
            assert server.count("received login 0x012C 206") == 1, "a second role was created"
            assert server.count("received login 0x0107 61") == 2, server.lines()
        finally:
            server_process.terminate()
            server_process.wait(timeout=10)
            if os.environ.get("VOMIRA_NEW_PLAYER_LOG") == "1":
                print("\n".join(server.lines()))
            log.close()
    return 0


def main():
    args = sys.argv[1:]
    if args[:1] == ["--inner"]:
        return inner(*args[1:5])
    if len(args) != 4:
        print("usage: new_player_x11.py DEVSERVER VOMIRA WORLD CONTENT", file=sys.stderr)
        return 2
    xvfb_run = shutil.which("xvfb-run")
    if not xvfb_run:
        skip("xvfb-run is not installed (scripts/setup installs it)")
    if not shutil.which("xdotool"):
        skip("xdotool is not installed (scripts/setup installs it)")
    try:
        probe = subprocess.run([xvfb_run, "-a", "-s", SCREEN, "true"], capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        skip("no X server could start: xvfb-run did not answer within 30 s")
    if probe.returncode != 0:
        skip("no X server could start under xvfb-run: " + (probe.stderr or probe.stdout).strip())
    return subprocess.run([xvfb_run, "-a", "-s", SCREEN, sys.executable, os.path.abspath(__file__), "--inner",
                           *args], timeout=170).returncode


if __name__ == "__main__":
    sys.exit(main())
