#!/usr/bin/env python3
"""fracas-sim as a user runs it: one JSON line a match with the fields the tuning scripts read, a line-up of
the mode's size, a tick cap that is reported, and a synctest that passes or names what failed. Content that the
match cannot use must be said in `errors` with a non-zero exit, never reported as a match it did not play."""
import json
import os
import pathlib
import subprocess
import unittest

BIN = pathlib.Path(os.environ.get("FRACAS_BIN_DIR", "build/bin")) / "fracas-sim"
SOURCE = pathlib.Path(os.environ.get("FRACAS_SOURCE_DIR", "."))
MAPS = SOURCE / "content" / "maps"
# Three heroes with plain guns and bots without brains: enough to play each mode to its end.
ROSTER = SOURCE / "tests" / "tools" / "sim" / "small_roster.json"
PLACES = {"team-star": 6, "king": 8, "solo": 12, "duo": 12, "squad": 6}
FIELDS = {"mode", "seed", "ticks", "checksum", "winner", "kills", "errors", "error_lines", "line_up", "game_over",
          "tick_cap_reached", "seconds"}
TICKS = 240


def sim(*args):
    return subprocess.run([str(BIN), *args, "--maps", str(MAPS), "--content", str(ROSTER)], capture_output=True,
                          text=True, timeout=300)


def lines(result):
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


class Match(unittest.TestCase):
    def test_each_mode_gives_one_line_a_match(self):
        for mode, places in PLACES.items():
            with self.subTest(mode=mode):
                result = sim("match", "--mode", mode, "--seed", "5", "--matches", "2", "--ticks", str(TICKS))
                reports = lines(result)
                self.assertEqual([r["seed"] for r in reports], [5, 6], result.stderr)
                for r in reports:
                    self.assertTrue(FIELDS <= r.keys(), sorted(FIELDS - r.keys()))
                    self.assertEqual(r["mode"], mode)
                    self.assertEqual(len(r["line_up"]), places)
                    self.assertEqual(r["errors"], len(r["error_lines"]))
                    if r["errors"]:
                        self.assertNotEqual(result.returncode, 0, "errors reported with a zero exit")
                    else:
                        self.assertEqual(result.returncode, 0, result.stderr)
                        self.assertGreater(r["ticks"], 0)
                        self.assertTrue(r["game_over"] or (r["tick_cap_reached"] and r["ticks"] == TICKS), r)
                        self.assertRegex(r["checksum"], "^[0-9a-f]{16}$")

    def test_a_seed_plays_the_same_match_again(self):
        first, again = (lines(sim("match", "--mode", "duo", "--seed", "9", "--ticks", "120"))[0] for _ in range(2))
        for r in (first, again):
            r.pop("seconds")
        self.assertEqual(first, again)

    def test_missing_content_is_an_error_not_a_match(self):
        result = subprocess.run([str(BIN), "match", "--mode", "solo", "--maps", str(MAPS), "--content", "/nonexistent.json"],
                                capture_output=True, text=True, timeout=60)
        report = lines(result)[0]
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(report["ticks"], 0)
        self.assertIn("/nonexistent.json", report["error_lines"][0])

    def test_bad_options_are_refused_before_any_match(self):
        for args in (["--mode", "tag"], ["--mode", "solo", "--bot-level", "LEGEND"], ["--mode", "solo", "--matches", "0"]):
            with self.subTest(args=args):
                result = sim("match", *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn("fracas-sim", result.stderr)


class SyncTest(unittest.TestCase):
    def test_each_mode_re_simulates_or_names_its_failure(self):
        for mode in PLACES:
            with self.subTest(mode=mode):
                result = sim("synctest", "--mode", mode, "--seed", "3", "--ticks", str(TICKS))
                report = lines(result)[0]
                if report["errors"]:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn("the match failed: " + report["error_lines"][0], result.stderr)
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn(f"{report['ticks']} ticks", result.stderr)
                    self.assertIn("all equal", result.stderr)


if __name__ == "__main__":
    unittest.main()
