#!/usr/bin/env python3
"""Runs vomira-devserver with a login account as its own process, then vomira-loginprobe against
it, without display and without any screen's layout: the probe must log in through both
connections, hold the session and exit 0; with a wrong password it must exit non-zero. Against
servers that flood the session with heartbeats after the game login (one reading the answers,
one never reading) the probe's heap must stay within 64 MiB of what it held at the login. Every
wait is bounded."""
import json
import os
import re
import subprocess
import sys
import tempfile

LIMIT_KIB = 64 * 1024


def run_probe(probe, login_port, password, settings, hold=1):
    return subprocess.run(
        [probe, "127.0.0.1", str(login_port), "tester", "--zone", "3", "--hold", str(hold),
         "--timeout", "20", "--settings", settings],
        capture_output=True, timeout=120, env=dict(os.environ, VOMIRA_PASSWORD=password))


def start_server(devserver, settings, env, *extra):
    server = subprocess.Popen(
        [devserver, "--login-account", "tester", "--login-role", "探子", "--login-zone", "3",
         "--settings", settings, *extra],
        stdout=subprocess.PIPE, env=env)
    ports = {}
    for _ in range(3):
        words = server.stdout.readline().split()
        ports[words[0].decode()] = int(words[-1])
    return server, ports


def stop_server(server):
    server.terminate()
    try:
        server.wait(timeout=20)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def growth_kib(out):
    m = re.search(r"^memory: login (\d+) KiB, peak (\d+) KiB$", out, re.M)
    assert m, out
    return int(m.group(2)) - int(m.group(1))


def flood(devserver, probe, settings, probe_settings, env, mode, hold):
    """The probe against a server that floods in that mode after the game login; its heap must
    stay within the limit. Answers the run and its output."""
    server, ports = start_server(devserver, settings, env, "--stages", "0", "--flood", mode)
    try:
        run = run_probe(probe, ports["login"], "pw 密码", probe_settings, hold=hold)
    finally:
        stop_server(server)
    out = run.stdout.decode()
    assert growth_kib(out) <= LIMIT_KIB, out
    return run, out


def main():
    devserver, probe = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as root:
        settings = os.path.join(root, "settings.json")
        with open(settings, "w") as f:
            json.dump({"login": {"preLoginCheckCode": 123456789}}, f)
        # The probe's application folder is empty: there is no screen to build.
        app = os.path.join(root, "app")
        os.makedirs(app)
        probe_settings = os.path.join(root, "probe.json")
        with open(probe_settings, "w") as f:
            json.dump({"login": {"preLoginCheckCode": 123456789}, "roots": {"application": app}}, f)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "xdg"),
                   VOMIRA_PASSWORD="pw 密码")
        # The probe goes as far as the game server's login: no stage follows it.
        server, ports = start_server(devserver, settings, env, "--heartbeat-ms", "200", "--stages", "0")
        try:
            ok = run_probe(probe, ports["login"], "pw 密码", probe_settings)
            out = ok.stdout.decode()
            assert ok.returncode == 0, out + ok.stderr.decode()[-2000:]
            for line in ["progress: PROG_SELCHAR", "roles: 1, chosen 0 探子",
                         "progress: PROG_LOADMAP", "game server login: ok",
                         "final progress: PROG_LOADMAP", "ok: held the session"]:
                assert line in out, (line, out)
            # The session layer answered the server's heartbeat requests while holding it.
            assert "answered heartbeats:" in out and "answered heartbeats: 0" not in out, out
            assert b"TypeError" not in ok.stderr, ok.stderr.decode()[-2000:]

            bad = run_probe(probe, ports["login"], "nope", probe_settings)
            assert bad.returncode != 0, bad.stdout.decode()
            assert "failed" in bad.stdout.decode(), bad.stdout.decode()

            # The password is no argument: a fourth positional one is refused, and without
            # VOMIRA_PASSWORD the probe does not start.
            extra = subprocess.run([probe, "127.0.0.1", str(ports["login"]), "tester", "pw 密码"],
                                   capture_output=True, timeout=60)
            assert extra.returncode == 2, extra.stdout.decode()
            bare = dict(os.environ)
            bare.pop("VOMIRA_PASSWORD", None)
            unset = subprocess.run([probe, "127.0.0.1", str(ports["login"]), "tester"],
                                   capture_output=True, timeout=60, env=bare)
            assert unset.returncode == 2 and b"VOMIRA_PASSWORD" in unset.stderr, unset.stderr
        finally:
            stop_server(server)

        # Floods, with the probe's default settings (no stall time, 16 MiB of unsent bytes).
        # A server that reads the answers: the session keeps up as far as it can and is held.
        read, out = flood(devserver, probe, settings, probe_settings, env, "read", 4)
        assert read.returncode == 0, out + read.stderr.decode()[-2000:]
        assert "ok: held the session" in out, out
        # A server that never reads: the answers pass the cap of unsent bytes and the
        # connection ends into the reconnect notice.
        noread, out = flood(devserver, probe, settings, probe_settings, env, "noread", 60)
        assert noread.returncode == 1, out + noread.stderr.decode()[-2000:]
        for line in ["game server login: ok", "notice: 重登陆中,请稍候",
                     "failed: game server closed the session"]:
            assert line in out, (line, out)
        assert b"would pass the cap" in noread.stderr, noread.stderr.decode()[-2000:]
    print("loginprobe program: ok")


if __name__ == "__main__":
    main()
