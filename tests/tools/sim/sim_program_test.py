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
FIELDS = {"mode", "seed", "ticks", "checksum", "winner", "kills", "errors", "pool_dry", "error_lines", "line_up",
          "game_over", "tick_cap_reached", "seconds", "longest_stall_s"}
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

    def test_bots_that_never_move_stall_for_the_whole_play(self):
        # The small roster's bots have no brains: once play starts they stand where they spawned. Before that
        # (the start countdowns) nobody counts as stalled.
        short, long = (lines(sim("match", "--mode", "solo", "--seed", "5", "--ticks", str(t)))[0] for t in (240, 1800))
        self.assertEqual(short["longest_stall_s"], 0)
        self.assertGreater(long["longest_stall_s"], 10)
        self.assertLessEqual(long["longest_stall_s"], 1800 / 60)

    def test_each_team_can_have_its_own_level(self):
        def checksum(*levels):
            return lines(sim("match", "--mode", "team-star", "--seed", "4", "--ticks", "900", *levels))[0]["checksum"]
        # With brainless bots the level changes no decision, but it is part of every hero's state.
        same = checksum("--bot-level", "MASTER")
        self.assertEqual(checksum("--blue-level", "MASTER", "--red-level", "MASTER"), same)
        self.assertNotEqual(checksum("--bot-level", "MASTER", "--red-level", "RECRUIT"), same)
        self.assertNotEqual(checksum("--bot-level", "MASTER", "--blue-level", "RECRUIT"), same)

    def test_the_summary_counts_every_match_by_side_hero_and_skill(self):
        result = sim("match", "--mode", "team-star", "--seed", "2", "--matches", "3", "--summary")
        reports = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
        table = result.stdout.split("\n\n", 1)[1] if "\n\n" in result.stdout else ""
        ended = sum(r["game_over"] for r in reports)
        self.assertIn(f"3 matches: {ended} ended by the mode's rule", result.stdout)
        rows = {}
        for line in table.splitlines():
            parts = line.split()
            if len(parts) == 4 and parts[1].isdigit():
                rows[parts[0]] = (int(parts[1]), int(parts[2]))
        winners = [r["winner"] for r in reports if r["game_over"]]
        for side in ("blue", "red"):
            self.assertEqual(rows[side], (ended, winners.count(side)))
        heroes = [int(entry.split()[2]) for r in reports if r["game_over"] for entry in r["line_up"]]
        self.assertEqual(sum(n for name, (n, _) in rows.items() if name not in ("blue", "red", "draw")) // 3,
                         len(heroes), "each place counts once for its hero and once for each skill slot")

    def test_bad_options_are_refused_before_any_match(self):
        for args in (["--mode", "tag"], ["--mode", "solo", "--bot-level", "LEGEND"], ["--mode", "solo", "--matches", "0"],
                     ["--mode", "solo", "--blue-level", "LEGEND"], ["--mode", "solo", "--red-level", "x"]):
            with self.subTest(args=args):
                result = sim("match", *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn("fracas-sim", result.stderr)


class Netplay(unittest.TestCase):
    """Whole matches through the real server on loopback: a client a player, each with its own copy of the match."""
    LINK = ["--rtt-ms", "60", "--jitter-ms", "10", "--loss", "0.1"]

    def play(self, *args):
        result = sim("netplay", "--mode", "solo", *args)
        return result, lines(result)[0]

    def test_players_agree_over_lossy_links_and_every_client_is_measured(self):
        result, r = self.play("--players", "3", *self.LINK, "--seconds", "5")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual((r["desyncs"], r["server_desyncs"], r["errors"]), (0, 0, 0), r["error_lines"])
        self.assertGreater(r["checksums_compared"], 0)
        self.assertGreater(r["ticks"], 0)
        self.assertEqual(len(r["bytes_per_s"]), 3)
        for link in r["bytes_per_s"]:
            self.assertGreater(link["in"], 0)
            self.assertGreater(link["out"], 0)
        self.assertTrue({"mean", "p99", "max"} <= r["rollback_depth"].keys())
        self.assertIn("longest_freeze_ms", r)
        self.assertEqual(r["link_drops"], 0)
        self.assertEqual(sum(sum(c["freezes_over_100ms"].values()) for c in r["clients"]), r["freezes_over_100ms"])
        for c in r["clients"]:
            # 60 ms there and back is four ticks: the lead is polled at least that far ahead.
            self.assertGreaterEqual(c["input_lead"], 4, c)
            self.assertGreaterEqual(c["window"], 30, c)

    def test_a_dropped_client_rejoins_from_tick_0_and_ends_on_the_same_checksum(self):
        result, r = self.play("--players", "3", *self.LINK, "--seconds", "45", "--drop-one")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(r["desyncs"], 0, r["error_lines"])
        self.assertTrue(r["rejoin"]["same_checksum"], r)
        self.assertGreater(r["rejoin"]["compared_tick"], 20 * 60, "compared after the 20 s away")

    def test_bad_options_are_refused(self):
        for args in (["--players", "1", "--drop-one"], ["--players", "2", "--loss", "1.5"], ["--players", "0"]):
            with self.subTest(args=args):
                result = sim("netplay", "--mode", "solo", *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
        result, r = self.play("--players", "2", "--drop-one", "--seconds", "10")
        self.assertEqual(result.returncode, 1)
        self.assertIn("--drop-one needs", r["error_lines"][0])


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

    def test_its_line_reports_the_match_as_a_straight_run_does(self):
        # A whole squad match (with the small roster the circle ends it) and a capped king match.
        same = ("mode", "seed", "ticks", "checksum", "game_over", "tick_cap_reached", "winner", "kills", "errors",
                "line_up")
        # A sanitized build re-simulates some twenty times slower, so there the squad match is capped too.
        whole = str(TICKS) if "build-sanitize" in str(BIN) else "0"
        for mode, ticks in (("squad", whole), ("king", str(TICKS))):
            with self.subTest(mode=mode):
                played = lines(sim("match", "--mode", mode, "--seed", "3", "--ticks", ticks))[0]
                result = sim("synctest", "--mode", mode, "--seed", "3", "--ticks", ticks, "--rollback", "1")
                self.assertEqual(result.returncode, 0, result.stderr)
                checked = lines(result)[0]
                self.assertEqual({k: checked[k] for k in same}, {k: played[k] for k in same})


class RandomInputs(unittest.TestCase):
    def test_random_players_cover_the_roster_and_re_simulate_as_they_play(self):
        args = ("--mode", "king", "--seed", "1", "--ticks", str(TICKS), "--random-inputs", "--cover-roster")
        played_run = sim("match", *args)
        played = lines(played_run)[0]
        self.assertEqual(played_run.returncode, 0, played_run.stderr)
        self.assertEqual((played["errors"], played["pool_dry"]), (0, 0), played["error_lines"])
        # Eight places go round the three heroes of the small roster in turn.
        heroes = [int(entry.split()[2]) for entry in played["line_up"]]
        self.assertEqual(len(set(heroes[:3])), 3, heroes)
        self.assertEqual(heroes[3:], heroes[:5], heroes)
        self.assertIn("roster covered: heroes 3/3", played_run.stderr)
        checked_run = sim("synctest", *args)
        self.assertEqual(checked_run.returncode, 0, checked_run.stderr)
        checked = lines(checked_run)[0]
        for key in ("ticks", "checksum", "kills", "errors", "pool_dry", "line_up"):
            self.assertEqual(checked[key], played[key], key)
        bots = lines(sim("match", "--mode", "king", "--seed", "1", "--ticks", str(TICKS), "--cover-roster"))[0]
        self.assertEqual(bots["line_up"], played["line_up"])
        self.assertNotEqual(bots["checksum"], played["checksum"], "the players' presses change the match")


if __name__ == "__main__":
    unittest.main()
