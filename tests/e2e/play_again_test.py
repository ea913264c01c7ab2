#!/usr/bin/env python3
"""The reward screen's play-again button in a real run: tests/e2e/play_again.script plays a strict headless match of
team star (whose party has seconds left to queue again) and of solo (where nobody waits) to its end and presses
play again. On local data the party regroups nowhere and goes home, whose place loads the next match of the same
mode: a second match must start, and the first be counted once."""

import json
import os
import sys
import tempfile

from game_process import SOURCE, report
from match_test import run

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "play_again.script")
SHOTS = ["again_rewards.png", "again_leaving.png", "again_next.png"]


def main():
    failures = []
    for mode in ["team-star", "solo"]:
        work = tempfile.mkdtemp(prefix="fracas_again_%s_" % mode)
        data = os.path.join(work, "data")
        try:
            run(["--match", mode, "--hero", "viper", "--seed", "3", "--data-dir", data, "--script", SCRIPT], work)
            missing = [shot for shot in SHOTS if not os.path.isfile(os.path.join(work, shot))]
            if missing:
                raise AssertionError("no " + ", ".join(missing))
            with open(os.path.join(data, "analytics.jsonl"), encoding="utf-8") as f:
                names = [json.loads(line)["event"] for line in f]
            if names.count("StartGame") != 2 or names.count("EndGame") != 1:
                raise AssertionError("the first match ends once and a second one starts: %s" % names)
            print("%s: played again in %s" % (mode, work))
        except AssertionError as e:
            failures.append("%s: %s" % (mode, e))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
