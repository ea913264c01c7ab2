#!/usr/bin/env python3
"""tests/e2e/offline/upgrade.script on the real game, strict and headless, from the blue and the red side: the level-ups
of a team star match offer the "+", Shift with Q and E unlocks and upgrades the skills, and the script checks
the match took each one."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import SOURCE, GAME, report  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "offline", "upgrade.script")
SHOTS = ["upgrade_first.png", "upgrade_again.png"]


def main():
    failures = []
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    for side in ["blue", "red"]:
        work = tempfile.mkdtemp(prefix="fracas_upgrade_")
        args = [GAME, "--headless", "--strict", "--match", "team-star", "--hero", "viper", "--side", side,
                "--seed", "3", "--data-dir", os.path.join(work, "data"), "--script", SCRIPT]
        result = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=900, env=env)
        missing = [shot for shot in SHOTS if not os.path.isfile(os.path.join(work, shot))]
        if result.returncode != 0 or missing:
            failures.append("the %s side: exit %d, missing %s\n%s\n%s" % (
                side, result.returncode, missing, result.stdout[-1500:], result.stderr[-3000:]))
        else:
            print("the %s side: upgraded, shots in %s" % (side, work))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
