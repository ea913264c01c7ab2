#!/usr/bin/env python3
"""Every mode played offline to its end: tests/e2e/offline/match.script walks, fires and casts through a strict headless
match to the result and reward screens and starts the next match. Each run leaves its screenshots in its working
folder, and the progress it saved (the battle count, the battle log, trophies, experience and keys) must still be
in the data folder after the game is started again."""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import SOURCE, BIN, GAME, report  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "offline", "match.script")
MODES = ["team-star", "king", "solo", "duo", "squad"]
# A sanitized build plays a whole match some twenty times slower: it plays one mode, the others
# play in the optimised builds.
if "build-sanitize" in BIN:
    MODES = MODES[:1]
SHOTS = ["intro.png", "fight.png", "results.png", "detail.png", "rewards.png"]


def progress(data_dir):
    with open(os.path.join(data_dir, "playerDataFake.dat"), encoding="utf-8") as f:
        record = json.load(f)
    data = record.get("data", record)
    main = data["mainDataFake"]
    return {
        "battle": main["playerMatch"]["battle"],
        "log": len(data["dtBattleLog"]["listNew"]),
        "trophies": main["totalTrophie"],
        "exp": main["exp"],
        "level": main["level"],
        "keys": main["battleKey"],
    }


def run(args, cwd):
    # The GL driver keeps allocations past its unloading, which a sanitized build's leak check would
    # report as the game's; the address checks stay on.
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    result = subprocess.run([GAME, "--headless", "--strict"] + args, cwd=cwd, capture_output=True, text=True,
                            timeout=1200, env=env)
    if result.returncode != 0:
        raise AssertionError("fracas %s failed (%d):\n%s\n%s" % (" ".join(args), result.returncode,
                                                                 result.stdout[-2000:], result.stderr[-4000:]))
    return result


def main():
    failures = []
    for mode in MODES:
        work = tempfile.mkdtemp(prefix="fracas_match_%s_" % mode)
        data = os.path.join(work, "data")
        try:
            # Heroes whose models are all built, so that a strict run has nothing to stand in for.
            played = run(["--match", mode, "--hero", "viper", "--seed", "3", "--data-dir", data, "--script", SCRIPT],
                         work)
            # The collection's models exist from the start: the battle's end finds the played hero's.
            if "no model of hero" in played.stdout + played.stderr:
                raise AssertionError("a hero model was made at the battle's end:\n" + played.stderr[-2000:])
            missing = [shot for shot in SHOTS if not os.path.isfile(os.path.join(work, shot))]
            if missing:
                raise AssertionError("no " + ", ".join(missing))
            after = progress(data)
            # The end of the match is kept among the analytics events of the data folder.
            with open(os.path.join(data, "analytics.jsonl"), encoding="utf-8") as f:
                events = [json.loads(line) for line in f]
            names = [e["event"] for e in events]
            if names.count("EndGame") != 1 or names.count("BattleEndNew") != 1:
                raise AssertionError("one EndGame and one BattleEndNew event are kept: %s" % events)
            if names.index("StartGame") > names.index("EndGame"):
                raise AssertionError("the match's start is told before its end: %s" % names)
            # The first visit of the day to the menu is told once, however often the menu is reached that day.
            opened = [e["params"] for e in events if e["event"] == "OpenGame"]
            if len(opened) != 1 or opened[0].get("Day_return") != "0" or opened[0].get("CountBattleDL") != "3":
                raise AssertionError("one OpenGame of a first day is kept: %s" % opened)
            # The tracking block counts the starter hero and skills of the collection and the battle just played.
            battle_end = events[names.index("BattleEndNew")]["params"]
            block = {"HeroOwnNum": "1_0_0", "SkillOwnNum": "2_0_0", "BattleNumber": "1", "GuildID": "Not_In_Guild"}
            if any(battle_end.get(key) != value for key, value in block.items()):
                raise AssertionError("the battle's end carries the player's tracking block: %s" % battle_end)
            # Started again: nothing of the battle may be lost on loading.
            quick = os.path.join(work, "quit.script")
            with open(quick, "w", encoding="utf-8") as f:
                f.write("wait 0.1\n")
            run(["--match", mode, "--hero", "viper", "--data-dir", data, "--script", quick], work)
            again = progress(data)
            if again != after:
                raise AssertionError("the progress changed on a restart: %s, then %s" % (after, again))
            if after["battle"] != 1 or after["log"] != 1:
                raise AssertionError("one battle is counted and logged once: %s" % after)
            if after["keys"] < 6 or (after["exp"] < 2 and after["level"] < 2):
                raise AssertionError("the battle's keys and experience were not credited: %s" % after)
            print("%s: %s in %s" % (mode, after, work))
        except Exception as e:  # every mode is tried, each failure reported
            failures.append("%s: %s" % (mode, e))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
