#!/usr/bin/env python3
# Writes the seed files of fuzz_assetpackage: texture packages in both member forms, with and
# without layouts, as plain packages and as package files (zlib, with and without the check
# trailer), and a package whose raw member runs on through the members after it.
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_assetpackage")


def member(texture, layout=None, raw=False):
    if raw:
        return texture
    packed = zlib.compress(layout.encode("gbk")) if layout is not None else b""
    return b"\x01\x00" + struct.pack("<I", len(packed)) + packed + struct.pack("<I", len(texture)) + texture


def package(members):
    head = b"VNF\x01" + struct.pack("<I", len(members))
    offset = 8 + 36 * len(members)
    directory, bodies = b"", b""
    for name, body in members:
        directory += name.encode("gbk").ljust(32, b"\0") + struct.pack("<I", offset)
        offset += len(body)
        bodies += body
    return head + directory + bodies


def packed(pkg, trailer):
    body = zlib.compress(pkg)
    if trailer:
        body += ("crc_%d" % zlib.crc32(body)).encode("ascii").ljust(16, b"\0")
    return body


atf = b"ATF\x01\x00" + struct.pack("<II", 1, 1) + b"\x00" + b"\xff\x00\x00\xff"
png_head = b"\x89PNG\r\n\x1a\n" + b"\0\0\0\rIHDR" + struct.pack(">II", 2, 2)
layout = '<TextureAtlas imagePath="ui.png"><SubTexture name="a" x="0" y="0" width="1" height="1"/></TextureAtlas>'
seeds = {
    "one_layout.vnf": package([("ui.png", member(png_head, layout))]),
    "no_layout.vnf": package([("a.png", member(b"abc"))]),
    "raw_runs_on.vnf": package([("r.atf", member(atf, raw=True)), ("s.png", member(b"x", "<B/>"))]),
    "duplicates.vnf": package([("d.png", member(b"1", "<A/>")), ("d.atf", member(atf))]),
    "trailer.vmpk": packed(package([("ui.png", member(atf, layout))]), True),
    "zlib.vmpk": packed(package([("名.png", member(b"y", "<中/>"))]), False),
    "json.txt": b'{"a":[1,2,{"b":"c"}]}',
    "xml.txt": b"\xef\xbb\xbf<config><a>1</a></config>",
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
