#!/usr/bin/env python3
"""A start the room abandons shows its dialog, and the dialog's OK is the way on: the host of a party of two,
matched by the backend, waits in the match's room for its mate, who never comes (its process is stopped); when the
wait is up the start is given up, the host sees the dialog with no close button, and its OK resets the game into
the start-up road, with no crash."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import held_mate, listen, run_online, shot_taken  # noqa: E402

# The wait for the party is two minutes; the dialog then waits for its OK.
REFUSED = """wait-for canvasOkButton 180
screenshot abandoned.png
wait 2
wait-for canvasOkButton 1
tap btnOk
wait 8
screenshot afterwards.png
"""


def given_up_start_shows_its_dialog(work, clients, stops):
    with held_mate(work, clients, stops, REFUSED) as host:
        said = listen(host, "online: the match could not be started", 200)
        listen(host, "account: logged in as ", 60)
    if "DIALOG_819" not in said:
        raise AssertionError("the abandoned start names its dialog: %s" % said)
    if "playing on local data" in said:
        raise AssertionError("the abandoned start went on without its dialog: %s" % said)
    for shot in ("abandoned.png", "afterwards.png"):
        shot_taken(host, shot, 30)
    print("start_abandoned: %s" % said)
    return 0


if __name__ == "__main__":
    run_online("start_abandoned", given_up_start_shows_its_dialog)
