#!/usr/bin/env python3
"""The wait for a party keeps the game alive: one player of a party of two, alone in its room, still draws
frames (a screenshot while it waits) and leaves at once on the back key, long before the wait would end."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import Device, Server, run  # noqa: E402

WAITS_AND_LEAVES = """wait 3
screenshot waiting.png
key Escape
wait 5
screenshot never.png
"""


def main():
    work = tempfile.mkdtemp(prefix="fracas_party_wait_")
    server = Server(work)
    device = None
    try:
        device = Device(work, "ayla", server.ticket("ayla"), server.port, WAITS_AND_LEAVES, "half-party", 2)
        device.line("online: in room")
        try:
            device.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise AssertionError("the back key did not end the wait for the party")
        device.finish()
        device.shot("waiting.png")
        if os.path.exists(os.path.join(device.work, "never.png")):
            raise AssertionError("the game went on after the back key")
        if any(line.startswith("online: room ") for line in device.out):
            raise AssertionError("a party of two started with one player")
        print("waited, drew and left on the back key")
        return 0
    except Exception as e:
        print("FAILED %s (in %s)" % (e, work), file=sys.stderr)
        return 1
    finally:
        if device:
            device.stop()
        server.stop()


if __name__ == "__main__":
    run(main)
