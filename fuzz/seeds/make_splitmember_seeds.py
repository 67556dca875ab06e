#!/usr/bin/env python3
# Writes the seed files of fuzz_splitmember: split member files as the load worker writes them
# (texture bytes, the gb2312 layout, the texture length big-endian; container members zlib-packed
# whole), one without a layout, and "crc2.data" records.
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_splitmember")


def member(texture, layout=""):
    return texture + layout.encode("gbk") + struct.pack(">I", len(texture))


def crc_record(text):
    return struct.pack(">H", len(text)) + text.encode("ascii")


atf = b"ATF\x01\x00" + struct.pack("<II", 1, 1) + b"\x00" + b"\xff\x00\x00\xff"
png = b"\x89PNG\r\n\x1a\n" + b"\0\0\0\rIHDR" + struct.pack(">II", 2, 2)
layout = '<TextureAtlas imagePath="ui.png"><SubTexture name="a" x="0" y="0" width="1" height="1"/></TextureAtlas>'
seeds = {
    "vsf_no_layout.atfxxx": member(b"VSF"),
    "atf_zlib.atfxxx": zlib.compress(member(atf, layout)),
    "png_layout.atfxxx": member(png, layout),
    "crc2.data": crc_record("3735928559"),
    "crc2_not_digits.data": crc_record("crc"),
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
