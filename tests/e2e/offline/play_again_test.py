#!/usr/bin/env python3
"""The reward screen's play-again button in a real run: tests/e2e/offline/play_again.script plays a strict headless match of
team star (whose party has seconds left to queue again) and of solo (where nobody waits) to its end and presses
play again. On local data the party regroups nowhere and goes home, whose place loads the next match of the same
mode: a second match must start, and the first be counted once. The log tells every bundle the run opens: each
once, and none after the first match began, so that the second match opens no bundle. The log is the run's
fracas.log in its data folder."""

import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import SOURCE, report  # noqa: E402
from match_test import run  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "offline", "play_again.script")
SHOTS = ["again_rewards.png", "again_leaving.png", "again_next.png"]
OPENED = re.compile(r"opened the content bundle (\S+)")
# Each match's room is joined once its loading has opened what the match needs.
JOINED = "realtime connected"


def bundle_faults(log):
    """What the run's log shows wrong with the bundles it opened: one opened twice, or any opened by a later match."""
    lines = log.splitlines()
    opened = [(i, m.group(1)) for i, line in enumerate(lines) for m in [OPENED.search(line)] if m]
    joined = [i for i, line in enumerate(lines) if JOINED in line]
    faults = []
    names = [name for _, name in opened]
    if not opened:
        faults.append("the log names no bundle opened")
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        faults.append("opened more than once: " + ", ".join(twice))
    if len(joined) < 2:
        faults.append("the log shows %d matches joined, not 2" % len(joined))
    else:
        late = [name for i, name in opened if i > joined[0]]
        if late:
            faults.append("opened after the first match began: " + ", ".join(late))
    return faults


def main():
    failures = []
    for mode in ["team-star", "solo"]:
        work = tempfile.mkdtemp(prefix="fracas_again_%s_" % mode)
        data = os.path.join(work, "data")
        try:
            result = run(["--match", mode, "--hero", "viper", "--seed", "3", "--data-dir", data, "--script", SCRIPT],
                         work)
            missing = [shot for shot in SHOTS if not os.path.isfile(os.path.join(work, shot))]
            if missing:
                raise AssertionError("no " + ", ".join(missing))
            with open(os.path.join(data, "analytics.jsonl"), encoding="utf-8") as f:
                names = [json.loads(line)["event"] for line in f]
            if names.count("StartGame") != 2 or names.count("EndGame") != 1:
                raise AssertionError("the first match ends once and a second one starts: %s" % names)
            # The run's whole log is its data folder's fracas.log; the terminal keeps to warnings and errors.
            with open(os.path.join(data, "fracas.log"), encoding="utf-8") as f:
                faults = bundle_faults(result.stdout + f.read())
            if faults:
                raise AssertionError("; ".join(faults) + ":\n" + result.stderr[-3000:])
            print("%s: played again in %s" % (mode, work))
        except AssertionError as e:
            failures.append("%s: %s" % (mode, e))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
