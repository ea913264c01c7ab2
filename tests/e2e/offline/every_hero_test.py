#!/usr/bin/env python3
"""Every hero the tables offer, in every skin it offers, casting between them every selectable skill and every
fury, in strict headless star-mode fights on the blue and the red side in turn: the hero unlocks and casts both
skills as level-ups offer them, and its fury. A strict run stops on any asset a view cannot find, so each of
these fights shows that nothing its hero, skin, skills and fury need is missing. (The star mode levels a hero up
by its team's kills, so a fight reaches its skills; every mode's own views are played by match_test.)"""

import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import SOURCE, BIN, GAME, report  # noqa: E402

TABLES = os.path.join(BIN, "..", "content", "files", "tables")
SCRIPT = os.path.join(SOURCE, "tests", "e2e", "offline", "every_hero.script")
SIDES = ["blue", "red"]
# The skills a player picks for the two buttons, by number.
SKILLS = list(range(1, 18)) + [35]


def names(enum):
    """The names of a simulation enumeration by value, as the command line takes them."""
    with open(os.path.join(SOURCE, "sim", "core", "frame", "enums", "match_enums.h"), encoding="utf-8") as f:
        body = re.search(r"enum class %s : \w+ \{(.*?)\};" % enum, f.read(), re.S).group(1)
    return {int(value): name for name, value in re.findall(r"(\w+) = (\d+)", body)}


def offered():
    """(hero, skin number) for every skin of every hero released to players."""
    with open(os.path.join(TABLES, "heroes.json"), encoding="utf-8") as f:
        released = json.load(f)["listPublishHero"]
    with open(os.path.join(TABLES, "skins.json"), encoding="utf-8") as f:
        skins = {h["heroType"]: [s["skinId"] % 100 for s in h["arraySkinInfo"]]
                 for h in json.load(f)["arraySkinConfig"]}
    return [(hero, skin) for hero in released for skin in skins.get(hero, [0])]


def main():
    if "build-sanitize" in BIN:
        print("a sanitized build plays these fights too slowly; the optimised builds play them")
        return 77
    heroes = names("HeroType")
    pairs = offered()
    if len(pairs) * 2 < len(SKILLS):
        raise AssertionError("too few heroes to cast every skill: %s" % pairs)
    failures = []
    for n, (hero, skin) in enumerate(pairs):
        # Two skills a fight, taken in turn, so that the fights between them cast every one.
        skills = "%d,%d" % (SKILLS[(2 * n) % len(SKILLS)], SKILLS[(2 * n + 1) % len(SKILLS)])
        side = SIDES[n % len(SIDES)]
        work = tempfile.mkdtemp(prefix="fracas_hero_%d_%d_" % (hero, skin))
        args = ["--headless", "--strict", "--match", "team-star", "--side", side, "--hero", heroes[hero], "--skin", str(skin), "--skills",
                skills, "--seed", str(n + 1), "--data-dir", os.path.join(work, "data"), "--script", SCRIPT]
        result = subprocess.run([GAME] + args, cwd=work, capture_output=True, text=True, timeout=600)
        what = "%s skin %d skills %s on the %s side" % (heroes[hero], skin, skills, side)
        if result.returncode != 0:
            failures.append("%s failed (%d):\n%s" % (what, result.returncode, result.stderr[-3000:]))
        elif not os.path.isfile(os.path.join(work, "fight.png")):
            failures.append("%s left no screenshot" % what)
        else:
            print("%s: fought in %s" % (what, work))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
