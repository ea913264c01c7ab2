#!/usr/bin/env python3
"""The wait for a party keeps the game alive: the host of a party of two, matched by the backend and alone in the
match's room while its mate is held back (its process stopped), still draws frames (a screenshot while it waits)
and leaves at once when the back key's quit question is answered yes, long before the wait would end."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import held_mate, run_online  # noqa: E402

WAITS_AND_LEAVES = """wait 3
screenshot waiting.png
key Escape
wait 0.5
screenshot quit.png
tap btnYes
wait 5
screenshot never.png
"""


def waits_and_leaves(work, clients, stops):
    with held_mate(work, clients, stops, WAITS_AND_LEAVES) as host:
        try:
            code = host.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise AssertionError("leaving on the back key did not end the wait for the party")
    if code != 0:
        raise AssertionError("the game ended with %d:\n%s" % (code, host.tail()))
    for shot in ("waiting.png", "quit.png"):
        if not os.path.isfile(os.path.join(work, "%s_%s" % (host.name, shot))):
            raise AssertionError("no %s" % shot)
    if os.path.exists(os.path.join(work, "%s_never.png" % host.name)):
        raise AssertionError("the game went on after the back key")
    with open(os.path.join(work, host.name + ".out"), encoding="utf-8") as f:
        if any(line.startswith("online: room ") for line in f):
            raise AssertionError("a party of two started with one player")
    print("party_wait: waited, drew, asked and left on the back key")
    return 0


if __name__ == "__main__":
    run_online("party_wait", waits_and_leaves)
