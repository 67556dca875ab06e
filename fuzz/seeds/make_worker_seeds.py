#!/usr/bin/env python3
# Writes the seed files of the load worker's and the map packages' fuzz targets: ZIP archives as zipfile writes them
# (stored, deflated, with data descriptors, with ZIP64 sizes), the same scrambled for the identity
# "fuzz&1", and texture packages with every member form.
import io
import os
import struct
import zipfile
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    with open(os.path.join(here, target, name), "wb") as f:
        f.write(data)


class Pipe(io.RawIOBase):
    def __init__(self):
        self.b = bytearray()

    def writable(self):
        return True

    def write(self, d):
        self.b += d
        return len(d)


def archive(method, unseekable=False, zip64=False):
    sink = Pipe() if unseekable else io.BytesIO()
    with zipfile.ZipFile(sink, "w") as z:
        for name, data in [("a.txt", b"alpha " * 20), ("sub/", b""), ("sub/b.bin", bytes(range(200))),
                           ("../up.txt", b"no"), ("win\\x.txt", b"yes")]:
            info = zipfile.ZipInfo(name)
            info.compress_type = method
            if zip64:
                with z.open(info, "w", force_zip64=True) as f:
                    f.write(data)
            else:
                z.writestr(info, data)
    return bytes(sink.b) if unseekable else sink.getvalue()


def scramble(data, identity):
    key = zlib.crc32(identity.split("&", 1)[0].encode() if "&" in identity else b"")
    out = bytearray(data)
    for i in range(0, len(out) - len(out) % 4, 4):
        w = struct.unpack_from("<I", out, i)[0] ^ key
        struct.pack_into("<I", out, i, w)
    return bytes(out)


zips = {
    "stored.zip": archive(zipfile.ZIP_STORED),
    "deflated.zip": archive(zipfile.ZIP_DEFLATED),
    "descriptors.zip": archive(zipfile.ZIP_DEFLATED, unseekable=True),
    "stored_descriptors.zip": archive(zipfile.ZIP_STORED, unseekable=True),
    "zip64.zip": archive(zipfile.ZIP_DEFLATED, zip64=True),
}
for name, data in zips.items():
    put("fuzz_zip", name, bytes([0, 0, 0xFF, 0x7F]) + data)
    put("fuzz_zip_unpack", "plain_" + name, bytes([0]) + data)
    put("fuzz_zip_unpack", "scrambled_" + name, bytes([1]) + scramble(data, "fuzz&1"))
    put("fuzz_map_package", "archive_" + name, bytes([2]) + data)
put("fuzz_map_package", "check_digits.bin", bytes([1]) + struct.pack(">H", 10) + b"3735928559")
put("fuzz_map_package", "check_short.bin", bytes([1, 0, 9]) + b"12")


def atf(w, h, packed):
    pixels = bytes((i * 37) & 0xFF for i in range(w * h * 4))
    body = zlib.compress(pixels) if packed else pixels
    return b"ATF" + bytes([1, 1 if packed else 0]) + struct.pack("<II", w, h) + bytes([0]) + body


put("fuzz_map_package", "tile_plain.bin", bytes([3]) + atf(4, 4, False))
put("fuzz_map_package", "tile_packed.bin", bytes([3]) + atf(8, 8, True))
put("fuzz_map_package", "tile_ff.bin", bytes([3, 0xFF]) + atf(4, 4, True))


def package(members):
    bodies = []
    for name, form, texture, layout in members:
        if form == "raw":
            bodies.append(texture)
        else:
            packed = zlib.compress(layout) if layout else b""
            bodies.append(b"\x01\x00" + struct.pack("<I", len(packed)) + packed +
                          struct.pack("<I", len(texture)) + texture)
    out = b"VNF" + bytes([1]) + struct.pack("<I", len(members))
    offset = 8 + 36 * len(members)
    for (name, _, _, _), body in zip(members, bodies):
        out += name.encode().ljust(32, b"\0") + struct.pack("<I", offset)
        offset += len(body)
    return out + b"".join(bodies)


members = [("ui_base.png", "layout", b"\x89PNG" + bytes(40), b"<TextureAtlas><SubTexture name='a'/></TextureAtlas>"),
           ("bare.png", "layout", b"\x89PNG" + bytes(20), b""),
           ("tex.atf", "layout", b"ATF" + bytes(30), b"<x/>"),
           ("../../evil.png", "layout", b"evil", b""),
           ("noext", "layout", b"n", b""),
           ("tail.atf", "raw", b"ATF" + bytes(16), b"")]
put("fuzz_split", "plain.vmpk", package(members))
put("fuzz_split", "zlib.vmpk", zlib.compress(package(members)))
