#!/usr/bin/env python3
"""The control scripts beside this file played on the real game, strict and headless, from the blue and the red
side: two thumbs on the move and fire sticks, keys with the mouse, and the skill buttons saying why a press did
nothing, and a player who stands idle warned, then taken back into the match. A press on a control that is covered or not
yet shown fails the script, so a layout that hides a control breaks this test; what the inputs do to the hero is
checked by controls_match_test.cpp on the same layout."""

import os
import subprocess
import sys
import tempfile

SOURCE = os.environ.get("FRACAS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
GAME = os.path.join(BIN, "fracas")
HERE = os.path.join(SOURCE, "tests", "client", "match", "controls")
SCRIPTS = {
    "two_fingers.script": ["two_fingers_aiming.png", "two_fingers_after.png"],
    "keys_and_mouse.script": ["keys_aiming.png", "keys_after.png"],
    "skill_states.script": ["skill_states_fight.png"],
    "idle.script": ["idle_warned.png", "idle_reconnect.png", "idle_back.png"],
}


def main():
    failures = []
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    for script, shots in SCRIPTS.items():
        for side in ["blue", "red"]:
            work = tempfile.mkdtemp(prefix="fracas_controls_")
            args = [GAME, "--headless", "--strict", "--match", "team-star", "--hero", "viper", "--side", side,
                    "--seed", "3", "--data-dir", os.path.join(work, "data"), "--script", os.path.join(HERE, script)]
            result = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=600, env=env)
            missing = [shot for shot in shots if not os.path.isfile(os.path.join(work, shot))]
            if result.returncode != 0 or missing:
                failures.append("%s on the %s side: exit %d, missing %s\n%s\n%s" % (
                    script, side, result.returncode, missing, result.stdout[-1500:], result.stderr[-3000:]))
            else:
                print("%s on the %s side: played, shots in %s" % (script, side, work))
    for failure in failures:
        print("FAILED " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
