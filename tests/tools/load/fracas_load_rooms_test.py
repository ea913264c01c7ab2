#!/usr/bin/env python3
"""fracas-load's rooms on the real relay: a few full rooms of twelve, verified as they run, keep the relay's pace of
sixty ticks a second, and the relay's and the verifier's processor time are measured from the server's threads."""
import json
import os
import pathlib
import subprocess
import tempfile
import unittest

BIN = pathlib.Path(os.environ.get("FRACAS_BIN_DIR", "build/bin"))
LOAD = BIN / "fracas-load"
SERVER = BIN / "fracas-server"


class Rooms(unittest.TestCase):
    def test_full_rooms_keep_the_relays_pace_and_the_cores_are_measured(self):
        with tempfile.TemporaryDirectory() as folder:
            server = subprocess.Popen([str(SERVER), "--data", folder, "--address", "127.0.0.1", "--port", "0",
                                       "--backend-port", "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                      text=True)
            try:
                realtime = None
                for _ in range(2):
                    words = server.stdout.readline().split()
                    if words[:3] == ["realtime", "listening", "on"]:
                        realtime = words[3]
                self.assertIsNotNone(realtime, "the server names its relay")
                run = subprocess.run([str(LOAD), "--rooms", "3", "--realtime", realtime, "--server-data", folder,
                                      "--server-pid", str(server.pid), "--seconds", "3", "--rooms-spread", "1"],
                                     capture_output=True, text=True, timeout=120)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                figures = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")][-1]
                self.assertEqual(figures["roomsStarted"], 3)
                self.assertEqual(figures["roomsKeptPace"], 3, figures)
                self.assertGreater(figures["confirmedPerSecondMin"], 55, figures)
                self.assertGreater(figures["relayCores"], 0, figures)
                self.assertGreater(figures["otherCores"], 0, "the verifier re-simulates the rooms: %s" % figures)
                self.assertEqual(figures["malformed"], 0)
            finally:
                server.terminate()
                server.wait(timeout=30)

    def test_a_relay_not_on_loopback_is_refused_before_any_traffic(self):
        run = subprocess.run([str(LOAD), "--rooms", "1", "--realtime", "relay.invalid:5055", "--server-data", "/nonexistent"],
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 2)
        self.assertIn("loopback", run.stderr)


if __name__ == "__main__":
    unittest.main()
