#!/usr/bin/env python3
"""Runs vomira-devserver with a login account as its own process, then vomira-loginprobe against
it: the probe must log in through both connections, hold the session and exit 0; with a wrong
password it must exit non-zero. Every wait is bounded."""
import json
import os
import shutil
import subprocess
import sys
import tempfile


def run_probe(probe, login_port, password, settings):
    return subprocess.run(
        [probe, "127.0.0.1", str(login_port), "tester", "--zone", "3", "--hold", "1",
         "--timeout", "20", "--settings", settings],
        capture_output=True, timeout=60, env=dict(os.environ, VOMIRA_PASSWORD=password))


def main():
    devserver, probe, source = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as root:
        settings = os.path.join(root, "settings.json")
        with open(settings, "w") as f:
            json.dump({"login": {"preLoginCheckCode": 123456789}}, f)
        # The probe's application folder holds the layouts of the screens the login fills.
        app = os.path.join(root, "app")
        os.makedirs(os.path.join(app, "assets", "ui"))
        for name in ("selectrole", "createhero", "loginmap", "auxiliary"):
            shutil.copy(os.path.join(source, "assets", "ui", name + ".json"),
                        os.path.join(app, "assets", "ui", name + ".Xml"))
        probe_settings = os.path.join(root, "probe.json")
        with open(probe_settings, "w") as f:
            json.dump({"login": {"preLoginCheckCode": 123456789}, "roots": {"application": app}}, f)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "xdg"),
                   VOMIRA_PASSWORD="pw 密码")
        server = subprocess.Popen(
            [devserver, "--login-account", "tester", "--login-role", "探子", "--login-zone", "3",
             "--heartbeat-ms", "200", "--settings", settings],
            stdout=subprocess.PIPE, env=env)
        try:
            ports = {}
            for _ in range(3):
                words = server.stdout.readline().split()
                ports[words[0].decode()] = int(words[-1])
            ok = run_probe(probe, ports["login"], "pw 密码", probe_settings)
            out = ok.stdout.decode()
            assert ok.returncode == 0, out + ok.stderr.decode()[-2000:]
            for line in ["progress: PROG_SELCHAR", "roles: 1, chosen 0 探子",
                         "progress: PROG_LOADMAP", "game server login: ok",
                         "final progress: PROG_LOADMAP", "ok: held the session"]:
                assert line in out, (line, out)
            # The session layer answered the server's heartbeat requests while holding it.
            assert "answered heartbeats:" in out and "answered heartbeats: 0" not in out, out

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
            server.terminate()
            try:
                server.wait(timeout=20)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
    print("loginprobe program: ok")


if __name__ == "__main__":
    main()
