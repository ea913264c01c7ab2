#!/usr/bin/env python3
"""The reward screen's play-again button in a real run: tests/e2e/play_again.script plays a strict headless match of
team star (whose party has seconds left to queue again) and of solo (where nobody waits) to its end and presses
play again. On local data the party regroups nowhere and goes home, whose place loads the next match of the same
mode: a second match must start, and the first be counted once."""

import json
import os
import subprocess
import sys
import tempfile

SOURCE = os.environ.get("FRACAS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
GAME = os.path.join(BIN, "fracas")
SCRIPT = os.path.join(SOURCE, "tests", "e2e", "play_again.script")
SHOTS = ["again_rewards.png", "again_leaving.png", "again_next.png"]


def main():
    failures = []
    for mode in ["team-star", "solo"]:
        work = tempfile.mkdtemp(prefix="fracas_again_%s_" % mode)
        data = os.path.join(work, "data")
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        result = subprocess.run([GAME, "--headless", "--strict", "--match", mode, "--hero", "viper", "--seed", "3",
                                 "--data-dir", data, "--script", SCRIPT], cwd=work, capture_output=True, text=True,
                                timeout=1200, env=env)
        try:
            if result.returncode != 0:
                raise AssertionError("failed (%d):\n%s\n%s" % (result.returncode, result.stdout[-2000:],
                                                               result.stderr[-4000:]))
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
    for failure in failures:
        print("FAILED " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
