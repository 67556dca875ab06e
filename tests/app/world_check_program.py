#!/usr/bin/env python3
"""The world check as a program of its own.

  world_check_program.py steps WORLDCHECK LIST   the check's steps, in order, are those of LIST
                                                 (tests/app/world_check_steps.txt)
  world_check_program.py apart CLIENT            the shipped client holds none of the check's code
"""
import subprocess
import sys


def steps(program, listing):
    out = subprocess.run([program, "--list"], capture_output=True, check=True, timeout=60).stdout.decode()
    want = open(listing, encoding="utf-8").read()
    assert out == want, "the steps differ from %s:\n%s" % (listing, out)


def apart(client):
    symbols = subprocess.run(["nm", "-C", client], capture_output=True, check=True, timeout=120).stdout.decode()
    found = [line for line in symbols.splitlines() if "WorldCheck" in line]
    assert not found, "the client links the world check:\n" + "\n".join(found[:10])


if __name__ == "__main__":
    {"steps": steps, "apart": apart}[sys.argv[1]](*sys.argv[2:])
