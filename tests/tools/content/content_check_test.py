#!/usr/bin/env python3
"""fracas-content as ./check runs it: a misspelt field fails the check with the file and line; the game's
own content passes; a build run twice converts nothing the second time."""
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = pathlib.Path(os.environ.get("FRACAS_SOURCE_DIR", pathlib.Path(__file__).parents[3]))
TOOL = pathlib.Path(os.environ.get("FRACAS_BIN_DIR", SOURCE_DIR / "build/bin")) / "fracas-content"


def run(*args):
    return subprocess.run([str(TOOL), *args], capture_output=True, text=True, stdin=subprocess.DEVNULL)


class ContentCheck(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.content = self.root / "content"
        shutil.copytree(SOURCE_DIR / "content", self.content)

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_the_games_content_passes(self):
        result = run("check", "--source", str(self.content))
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_misspelt_field_fails_naming_file_and_line(self):
        theme = self.content / "ui/theme.yaml"
        lines = theme.read_text().splitlines(keepends=True)
        index = next(i for i, line in enumerate(lines) if line.strip().startswith("danger:"))
        lines[index] = lines[index].replace("danger:", "dangr:")
        theme.write_text("".join(lines))
        result = run("check", "--source", str(self.content))
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{theme}:{index + 1}:", result.stderr)
        self.assertIn("unknown field 'dangr' in ThemePalette; expected one of:", result.stderr)

    def test_a_key_without_a_text_fails_naming_the_key(self):
        # One key loses its line, another its text: both are named, and nothing else is.
        texts = self.content / "texts/en.yaml"
        lines = texts.read_text().splitlines(keepends=True)
        dropped = next(i for i, line in enumerate(lines) if line.strip().startswith("TAP_TO_SHOT:"))
        emptied = next(i for i, line in enumerate(lines) if line.strip().startswith("NO_TARGET:"))
        lines[emptied] = "  NO_TARGET: ''\n"
        del lines[dropped]
        texts.write_text("".join(lines))
        result = run("check", "--source", str(self.content))
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(str(texts), result.stderr)
        self.assertIn("ELOru.TAP_TO_SHOT: no text", result.stderr)
        self.assertIn("ELOru.NO_TARGET: no text", result.stderr)
        self.assertNotIn("ELOru.FIRST_BLOOD", result.stderr)

    def test_a_second_build_converts_nothing(self):
        out = self.root / "out"
        first = run("build", "--source", str(self.content), "--out", str(out))
        self.assertEqual(first.returncode, 0, first.stderr)
        second = run("build", "--source", str(self.content), "--out", str(out))
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertIn(" 0 built,", second.stdout)
        self.assertIn(" 0 bundle(s) written", second.stdout)


if __name__ == "__main__":
    unittest.main()
