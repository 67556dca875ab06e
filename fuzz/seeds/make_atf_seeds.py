#!/usr/bin/env python3
# Writes the seed files of fuzz_atf: small "ATF" texture containers, raw and zlib-packed, and a
# header that declares the largest size over a tiny stream.
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_atf")


def atf(w, h, body, packed):
    return b"ATF" + bytes([1, 1 if packed else 0]) + struct.pack("<II", w, h) + bytes([0]) + body


px = bytes([255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255])
os.makedirs(here, exist_ok=True)
with open(os.path.join(here, "raw2x2.atf"), "wb") as f:
    f.write(atf(2, 2, px, False))
with open(os.path.join(here, "zlib2x2.atf"), "wb") as f:
    f.write(atf(2, 2, zlib.compress(px), True))
with open(os.path.join(here, "big_header.atf"), "wb") as f:
    f.write(atf(16384, 16384, zlib.compress(b"\0" * 64), True))
