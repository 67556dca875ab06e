#!/usr/bin/env python3
"""Starts vomira-devserver, checks that its game port answers a heartbeat and its HTTP port
serves a file, and that SIGTERM ends it cleanly; then starts it with a login account and checks
that its login port answers the pre-login; then checks its scripted update service and the
queries it prints, and that its pay server issues an order. Every wait is bounded."""
import contextlib
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import zlib


def client_frame(message):
    body = zlib.compress(message[6:])
    frame = struct.pack("<iBBi", len(body), 0, 0x80, len(message) - 6) + body
    return frame + b"\0" * (-len(frame) % 8)


def http_get(port, path):
    """The status line and the body of a plain HTTP/1.0 GET."""
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        s.sendall(b"GET " + path + b" HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n")
        reply = b""
        while True:
            chunk = s.recv(4096)
            if not chunk:
                break
            reply += chunk
    head, _, body = reply.partition(b"\r\n\r\n")
    return head.split(b"\r\n")[0], body


def read_exactly(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data


@contextlib.contextmanager
def running(args, env=None):
    """The program started with args; on leaving, SIGTERM must end it with status 0 (it is
    killed when the block failed or it hangs)."""
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, env=env)
    try:
        yield proc
        proc.send_signal(signal.SIGTERM)
        assert proc.wait(timeout=20) == 0
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "hello.txt"), "wb") as f:
            f.write(b"hello from the folder")
        with running([program, "--http-root", root]) as proc:
            game = int(proc.stdout.readline().split()[-1])
            http = int(proc.stdout.readline().split()[-1])

            with socket.create_connection(("127.0.0.1", game), timeout=5) as s:
                heartbeat = struct.pack("<iBBBBBB", 4, 0, 0, 0xFF, 0xFE, 1, 0x7F)
                s.sendall(client_frame(heartbeat))
                answer = read_exactly(s, 16)
                expect = struct.pack("<iBBBBBB", 4, 0, 0, 0xFF, 0xFE, 0, 0x7F) + b"\0" * 6
                assert answer == expect, answer.hex()

            status, body = http_get(http, b"/hello.txt")
            assert status.startswith(b"HTTP/1.1 200"), status
            assert body == b"hello from the folder", body[-40:]

            # The pay server issues an order and prints it.
            status, body = http_get(http, b"/InitOrder.php?userId=a&userName=b&zoneId=1&appId=c&appVer=1&idfa=&idfv=")
            assert status.startswith(b"HTTP/1.1 200") and body == b"vo1", (status, body)
            line = proc.stdout.readline()
            assert line == b"pay order vo1 GET userId,userName,zoneId,appId,appVer,idfa,idfv\n", line
        check_login(program, root)
    check_update(program)
    print("devserver program: ok")


def check_update(program):
    """The answers given go out in order, "content" naming the server itself ("content:VER" with
    that version), then "nochange"; each query is printed as it arrives."""
    with running([program, "--update-answer", "content", "--update-answer", '{"content":"x"}',
                  "--update-answer", "content:5"]) as proc:
        proc.stdout.readline()
        http = int(proc.stdout.readline().split()[-1])
        query = b"ver=&plat=android&appid=com.a.b&appver=1.0.0"
        bodies = []
        for _ in range(4):
            status, body = http_get(http, b"/getUpdate.php?" + query)
            assert status.startswith(b"HTTP/1.1 200"), status
            bodies.append(body)
            assert proc.stdout.readline() == b"update query " + query + b"\n"
        first, versioned = json.loads(bodies[0]), json.loads(bodies[2])
        assert first["content"] == versioned["content"] == "http://127.0.0.1:%d/" % http, bodies
        assert (first["Ver"], versioned["Ver"]) == ("", "5"), bodies
        assert bodies[1] == b'{"content":"x"}' and bodies[3] == b"nochange", bodies


def check_login(program, root):
    settings = os.path.join(root, "settings.json")
    with open(settings, "w") as f:
        json.dump({"login": {"preLoginCheckCode": 4660}}, f)
    # The password comes from the environment; the old argument form is refused.
    refused = subprocess.run([program, "--login-account", "tester", "--login-password", "pw"],
                             capture_output=True, timeout=20)
    assert refused.returncode == 2, refused.stderr
    # A channel account takes the channel's token from the environment too.
    without_token = {k: v for k, v in os.environ.items() if k != "VOMIRA_CHANNEL_TOKEN"}
    refused = subprocess.run([program, "--login-account", "tester", "--channel-account", "and_x_1",
                              "--settings", settings],
                             capture_output=True, timeout=20, env=dict(without_token, VOMIRA_PASSWORD="pw"))
    assert refused.returncode == 2 and b"VOMIRA_CHANNEL_TOKEN" in refused.stderr, refused.stderr
    with running([program, "--login-account", "tester", "--settings", settings],
                 env=dict(os.environ, VOMIRA_PASSWORD="pw")) as proc:
        lines = [proc.stdout.readline().split() for _ in range(3)]
        assert [l[0] for l in lines] == [b"game", b"http", b"login"], lines
        login = int(lines[2][-1])
        with socket.create_connection(("127.0.0.1", login), timeout=5) as s:
            pre_login = struct.pack("<iBBBBif", 10, 0, 0, 0x01, 0x01, 4660, 1.0)
            s.sendall(client_frame(pre_login))
            answer = read_exactly(s, 40)
            assert len(answer) == 40 and answer[:8] == struct.pack("<iBBBB", 34, 0, 0, 1, 2), \
                answer.hex()


if __name__ == "__main__":
    main()
