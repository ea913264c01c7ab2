#!/usr/bin/env python3
"""A short sweep: whole bot matches of a few seeds in a row in every mode, on the built content, each played to
its end with no error logged and no pool found without room for what a rule asked. The long sweep over hundreds
of seeds is fracas-bench's BM_SeedSweep."""
import json
import os
import pathlib
import subprocess
import unittest

BIN = pathlib.Path(os.environ.get("FRACAS_BIN_DIR", "build/bin")) / "fracas-sim"
SOURCE = pathlib.Path(os.environ.get("FRACAS_SOURCE_DIR", "."))
MODES = ("team-star", "king", "solo", "duo", "squad")
# From seed 8: king's seed 8 holds some 164 dynamic items at its fullest, more than an unsized pool's 160.
FIRST, SEEDS = 8, 3


class SeedSweep(unittest.TestCase):
    def test_a_few_seeds_of_every_mode_play_to_their_end_without_an_error(self):
        for mode in MODES:
            with self.subTest(mode=mode):
                result = subprocess.run([str(BIN), "match", "--mode", mode, "--seed", str(FIRST), "--matches", str(SEEDS),
                                         "--maps", str(SOURCE / "content" / "maps")],
                                        capture_output=True, text=True, timeout=600)
                reports = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
                self.assertEqual([r["seed"] for r in reports], list(range(FIRST, FIRST + SEEDS)), result.stderr)
                for r in reports:
                    self.assertEqual((r["errors"], r["pool_dry"]), (0, 0), (r["seed"], r["error_lines"]))
                    self.assertTrue(r["game_over"], (r["seed"], r["ticks"]))
                    self.assertGreater(r["peak_dynamic_items"], 0, r["seed"])
                self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
