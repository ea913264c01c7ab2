#!/usr/bin/env python3
"""The include checker refuses includes against the dependency arrows and third-party headers in the
game's own folders, naming the file and line; includes along the arrows pass."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = pathlib.Path(os.environ.get("FRACAS_SOURCE_DIR", pathlib.Path(__file__).parents[3]))
CHECKER = SOURCE_DIR / "tools/build/check_includes.py"


def check(files):
    """Runs the checker on a tree holding `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = pathlib.Path(root, rel)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)


class CheckIncludes(unittest.TestCase):
    def test_refuses_against_the_arrows_naming_the_line(self):
        cases = [
            ("sim/core/hero.h", '#pragma once\n\n#include "client/ui/button.h"\n', 3),
            ("server/realtime/room.cpp", '#include "platform/engine/scene.h"\n', 1),
            ("platform/lockstep/runner.cpp", '#include <vector>\n#include "sim/core/frame.h"\n', 2),
            ("rules/shop.cpp", '#include "sim/core/frame.h"\n', 1),
            ("sim/core/frame.cpp", '#include <boost/json.hpp>\n', 1),
            ("client/ui/menu.cpp", '#include <SDL.h>\n', 1),
        ]
        for rel, text, line in cases:
            with self.subTest(rel):
                result = check({rel: text})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{rel}:{line}:", result.stderr)

    def test_accepts_includes_along_the_arrows(self):
        result = check({
            "sim/core/hero.h": '#include <vector>\n#include <fmt/format.h>\n#include "platform/lockstep/math/fp_vector.h"\n',
            "client/match/view.cpp": '#include "sim/core/hero.h"\n#include "rules/shop.h"\n#include "platform/engine/scene.h"\n',
            "client/main.cpp": '#include <SDL.h>\n',
            "server/backend/store.cpp": '#include <sqlite3.h>\n#include "rules/shop.h"\n',
            "tests/sim/hero_test.cpp": '#include <gtest/gtest.h>\n#include "sim/core/hero.h"\n',
        })
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
