#!/usr/bin/env python3
"""A start the room abandons shows its dialog, and the dialog's OK is the way on: a player whose party names a
room whose match has begun is refused by it (the room is closed), tries again and gives up; it sees the dialog
with no close button, and its OK resets the game into the start-up road on local data, with no crash."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import run_online  # noqa: E402

PLAYS = """wait 20
"""
# The refusals come within a few services; the dialog waits for its OK, then the match on local data follows.
REFUSED = """wait-for canvasOkButton 60
screenshot abandoned.png
wait 2
wait-for canvasOkButton 1
tap btnOk
wait 8
screenshot afterwards.png
"""


def refused_start_shows_its_dialog(online):
    online.device("ayla", PLAYS, "taken", 1).line("online: room ")
    late = online.device("brann", REFUSED, "taken", 1)
    said = late.line("online: the match could not be started")
    late.finish()
    for shot in ("abandoned.png", "afterwards.png"):
        late.shot(shot)
    if "DIALOG_819" not in said:
        raise AssertionError("the abandoned start names its dialog: %s" % said)
    if any("playing on local data" in line for line in late.out):
        raise AssertionError("the abandoned start went on without its dialog:\n%s" % "".join(late.out))
    return said


if __name__ == "__main__":
    run_online("start_abandoned", refused_start_shows_its_dialog)
