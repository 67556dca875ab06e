#!/usr/bin/env python3
"""Writes digests.txt: MD5, CRC-32 and Base64 of pseudo-random byte strings, computed with
Python's hashlib, zlib and base64, for the digest tests to compare against.

Each line: <data as hex> <md5 hex> <crc32 as 8 hex digits> <base64 text>.
An empty data string is written as "-". Run it from this folder: python3 make_vectors.py
"""
import base64
import hashlib
import random
import zlib

# Lengths around the MD5 block edges (55/56/64 bytes) and the Base64 group edges, plus a few
# longer ones.
LENGTHS = [0, 1, 2, 3, 4, 5, 54, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096]

def main():
    rng = random.Random(20261221)
    with open("digests.txt", "w") as out:
        for n in LENGTHS:
            for _ in range(2):
                data = bytes(rng.randrange(256) for _ in range(n))
                md5 = hashlib.md5(data).hexdigest()
                crc = "%08x" % (zlib.crc32(data) & 0xFFFFFFFF)
                b64 = base64.b64encode(data).decode("ascii") or "-"
                out.write("%s %s %s %s\n" % (data.hex() or "-", md5, crc, b64))

if __name__ == "__main__":
    main()
