#!/usr/bin/env python3
# Writes the seed files of fuzz_mapdata: four bytes naming the start and end cells, then a map
# data file (48-byte header with the width and height at 42 and 44, then the flag words column by
# column), inflated or as its zlib stream.
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_mapdata")


def raw(w, h, cells):
    head = b"MAP1" + struct.pack("<f", 1.0) + b"\0" * 32 + struct.pack("<hhhh", 0, w, h, 0)
    return head + b"".join(struct.pack("<H", c) for c in cells)


# 6 x 5: a wall with one gap, a safe cell and a half-opacity cell.
rows = ["..#...", "..#...", "......", "..#.s.", "..#.h."]
flag = {".": 1, "#": 0, "s": 9, "h": 17}
cells = [flag[rows[y][x]] for x in range(6) for y in range(5)]
os.makedirs(here, exist_ok=True)
seeds = {
    "raw6x5": bytes([0, 0, 5, 4]) + raw(6, 5, cells),
    "zlib6x5": bytes([0, 4, 5, 0]) + zlib.compress(raw(6, 5, cells)),
    "same_cell": bytes([1, 1, 1, 1]) + zlib.compress(raw(2, 2, [1, 1, 1, 1])),
    "oversized": bytes([0, 0, 0, 0]) + zlib.compress(raw(30000, 2, [])),
    "negative": bytes([0, 0, 0, 0]) + raw(-3, 4, []),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
