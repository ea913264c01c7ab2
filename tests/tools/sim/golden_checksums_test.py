#!/usr/bin/env python3
"""The same whole matches end on the same checksums in every build: this build's fracas-sim against the golden
file. A difference names the mode; renew the file with `tools/sim/golden_checksums.py --renew` only after a
change meant to alter play."""
import os
import pathlib
import subprocess
import sys
import unittest

ROOT = pathlib.Path(os.environ.get("FRACAS_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[3]))


class GoldenChecksums(unittest.TestCase):
    def test_every_mode_ends_on_its_golden_checksum(self):
        result = subprocess.run([sys.executable, str(ROOT / "tools" / "sim" / "golden_checksums.py")],
                                capture_output=True, text=True, timeout=1800)
        self.assertEqual(result.returncode, 0, result.stderr + result.stdout)


if __name__ == "__main__":
    unittest.main()
