#!/usr/bin/env python3
# Writes the seed files of fuzz_device_status: one status event each, a code byte (an index into
# the target's list of known codes, or 255 for a code written out) followed by the level.
import base64
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_device_status")
seeds = {
    "networkstatus": b"\x00WIFI",
    "nslog": b"\x01" + base64.b64encode("Hello 中文".encode()),
    "purchased": b"\x09123",
    "failed_without_key": b"\x0a",
    "products_empty_key": b"\x06",
    "unknown_code": b"\xffmystery\nlevel",
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
