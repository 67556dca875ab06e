#!/usr/bin/env python3
"""Writes login_digests.json: digests of the login exchange made with Python's hashlib and zlib,
apart from both the client and the test server, for the test server's own digest functions to be
checked against.

  password login: digest = MD5(passkey + MD5(GBK bytes of the password)), crc32 = CRC-32 of the
                  password's UTF-8 bytes
  ticket login:   signature = hex MD5 of "qid=<account>&time=<time>&server_id=<zone><key>"

  login_digests.py          writes the file next to this script
  login_digests.py --check  exits 1 when the file differs from what the script writes
"""
import hashlib
import json
import os
import sys
import zlib

PASSWORDS = [
    ("open sesame", bytes(range(8))),
    ("pass密码", bytes([0xFF, 0x80, 0x7F, 0x00, 0x10, 0x20, 0x30, 0x40])),
    ("", bytes(8)),
]
TICKETS = [
    ("张三@3", "1700000000", 3, "0123456789abcdef0123456789abcdef"),
    ("alice@7", "1", 7, ""),
]


def vectors():
    out = {"passwords": [], "tickets": []}
    for password, passkey in PASSWORDS:
        inner = hashlib.md5(password.encode("gbk")).digest()
        out["passwords"].append({
            "password": password,
            "passkey": passkey.hex(),
            "digest": hashlib.md5(passkey + inner).hexdigest(),
            "crc32": zlib.crc32(password.encode("utf-8")),
        })
    for account, time, zone, key in TICKETS:
        text = "qid=%s&time=%s&server_id=%d%s" % (account, time, zone, key)
        out["tickets"].append({
            "account": account, "time": time, "zone": zone, "key": key,
            "signature": hashlib.md5(text.encode("gbk")).hexdigest(),
        })
    return json.dumps(out, ensure_ascii=False, indent=2) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "login_digests.json")
    text = vectors()
    if sys.argv[1:] == ["--check"]:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print("login_digests.json differs from what login_digests.py writes")
                sys.exit(1)
        print("login digests: ok")
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
