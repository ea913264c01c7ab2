#!/usr/bin/env python3
"""Every program in build/bin keeps the command-line manners: --help prints a usage naming the program
and exits 0; an unknown option gets a one-line error on stderr and a non-zero exit, not a crash.
New programs are covered by being built into the folder."""
import os
import pathlib
import subprocess
import unittest

BIN_DIR = pathlib.Path(os.environ.get("FRACAS_BIN_DIR", "build/bin"))
TIMEOUT = 60


def programs():
    if not BIN_DIR.is_dir():
        return []
    return sorted(p for p in BIN_DIR.iterdir() if p.is_file() and os.access(p, os.X_OK))


def run(program, *args):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    env.pop("DISPLAY", None)
    return subprocess.run([str(program), *args], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=TIMEOUT, env=env)


class Programs(unittest.TestCase):
    def test_there_are_programs(self):
        self.assertTrue(programs(), f"no programs in {BIN_DIR}")

    def test_help_names_the_program_and_succeeds(self):
        for program in programs():
            with self.subTest(program=program.name):
                result = run(program, "--help")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(program.name, result.stdout)

    def test_bad_option_is_one_line_and_fails(self):
        for program in programs():
            with self.subTest(program=program.name):
                result = run(program, "--no-such-option")
                # A negative code is a signal: a crash is not an answer.
                self.assertGreater(result.returncode, 0, f"exit {result.returncode}")
                self.assertLess(result.returncode, 128, f"exit {result.returncode}")
                lines = result.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, f"stderr was:\n{result.stderr}")
                self.assertIn("--no-such-option", lines[0])
                self.assertIn(program.name, lines[0])


if __name__ == "__main__":
    unittest.main()
