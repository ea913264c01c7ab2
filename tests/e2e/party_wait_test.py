#!/usr/bin/env python3
"""The wait for a party keeps the game alive: one player of a party of two, alone in its room, still draws
frames (a screenshot while it waits) and leaves at once when the back key's quit question is answered yes, long
before the wait would end."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import run_online  # noqa: E402

WAITS_AND_LEAVES = """wait 3
screenshot waiting.png
key Escape
wait 0.5
screenshot quit.png
tap btnYes
wait 5
screenshot never.png
"""


def waits_and_leaves(online):
    device = online.device("ayla", WAITS_AND_LEAVES, "half-party", 2)
    device.line("online: in room")
    try:
        device.process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        raise AssertionError("leaving on the back key did not end the wait for the party")
    device.finish()
    device.shot("waiting.png")
    device.shot("quit.png")
    if os.path.exists(os.path.join(device.work, "never.png")):
        raise AssertionError("the game went on after the back key")
    if any(line.startswith("online: room ") for line in device.out):
        raise AssertionError("a party of two started with one player")
    return "waited, drew, asked and left on the back key"


if __name__ == "__main__":
    run_online("party_wait", waits_and_leaves)
