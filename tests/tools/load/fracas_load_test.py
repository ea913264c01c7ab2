#!/usr/bin/env python3
"""fracas-load against the real server: the smoke run ends ok, and a server killed with SIGKILL under load and
started again keeps every player whose log-in was answered with success, with no device made a player twice; a
refused request is counted among the errors, not as a success."""
import json
import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

BIN = pathlib.Path(os.environ.get("FRACAS_BIN_DIR", "build/bin"))
LOAD = BIN / "fracas-load"
SERVER = BIN / "fracas-server"


def lines(text):
    return [json.loads(line) for line in text.splitlines() if line.strip().startswith("{")]


class Server:
    """fracas-server on loopback with its data in `folder`; `port` 0 picks a free one."""

    def __init__(self, folder, port=0):
        self.process = subprocess.Popen([str(SERVER), "--data", str(folder), "--backend-port", str(port), "--port", "0"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        deadline = time.monotonic() + 20
        self.port = None
        while time.monotonic() < deadline and self.port is None:
            line = self.process.stdout.readline()
            if not line:
                break
            found = re.match(r"backend listening on 127\.0\.0\.1:(\d+)", line)
            if found:
                self.port = int(found.group(1))
        if self.port is None:
            self.process.kill()
            raise RuntimeError("fracas-server did not say where it listens")
        self.drain = threading.Thread(target=self.process.stdout.read, daemon=True)
        self.drain.start()
        self.pin = (pathlib.Path(folder) / "tls.fingerprint").read_text().strip()

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=10)
        self.close()

    def close(self):
        self.drain.join(timeout=10)
        self.process.stdout.close()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.close()


def start_again(folder, port):
    for _ in range(20):
        try:
            return Server(folder, port)
        except RuntimeError:
            time.sleep(0.3)
    raise RuntimeError("fracas-server did not start again on its port")


def records(path):
    return {r["device"]: r for r in lines(pathlib.Path(path).read_text())}


class FracasLoad(unittest.TestCase):
    def test_the_smoke_run_ends_ok_with_its_figures(self):
        result = subprocess.run([str(LOAD), "--smoke"], capture_output=True, text=True, timeout=180)
        out = lines(result.stdout)
        self.assertTrue(out, result.stderr)
        last = out[-1]
        self.assertEqual(last.get("ok"), True, f"{last}\n{result.stderr[-2000:]}")
        self.assertEqual(result.returncode, 0)
        for field in ("sessionsHeld", "requestsPerSecond", "replyMs", "newPlayersPerSecond", "durableCommits",
                      "errors", "serverRssMiB"):
            self.assertIn(field, last)
        # The server's own count of its commits, read from its data folder.
        self.assertGreater(last["durableCommits"], 0)
        self.assertTrue(any(line.get("durableCommitsPerSecond", 0) > 0 for line in out if line.get("phase") == "load"))
        self.assertTrue(any(line.get("phase") == "killed" for line in out))
        self.assertTrue(all("serverRssMiB" in line for line in out if line.get("phase") == "load"))

    def test_a_server_killed_under_load_keeps_every_player_answered_with_success(self):
        with tempfile.TemporaryDirectory() as folder:
            data = pathlib.Path(folder) / "server"
            server = Server(data)
            before = pathlib.Path(folder) / "before.jsonl"
            after = pathlib.Path(folder) / "after.jsonl"
            address = ["--backend", f"127.0.0.1:{server.port}", "--backend-pin", server.pin]
            load = subprocess.Popen([str(LOAD), *address, "--sessions", "40", "--churn", "30", "--twins", "0",
                                     "--seconds", "8", "--devices-out", str(before)],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                time.sleep(3)
                server.kill()
                server = start_again(data, server.port)
                out, err = load.communicate(timeout=60)
                self.assertEqual(load.returncode, 0, err)
                total = lines(out)[-1]
                self.assertGreater(total["newPlayers"], 0, total)
                check = subprocess.run([str(LOAD), *address, "--check-devices", str(before), "--devices-out", str(after),
                                        "--seconds", "60"], capture_output=True, text=True, timeout=120)
                self.assertEqual(check.returncode, 0, check.stderr)
                checked = lines(check.stdout)[-1]
            finally:
                if load.poll() is None:
                    load.kill()
                server.stop()
            first, second = records(before), records(after)
            answered = [d for d, r in first.items() if r["successes"] > 0]
            self.assertGreater(len(answered), 40)
            missing = [d for d in answered if d not in second]
            self.assertFalse(missing, f"{len(missing)} of {len(answered)} players answered with success are gone, "
                                      f"e.g. {missing[:3]}; the check said {checked}")
            for device in answered:
                with self.subTest(device=device):
                    self.assertEqual(second[device]["successes"], 1)
                    self.assertEqual(second[device]["userId"], first[device]["userId"])
                    self.assertEqual(second[device]["newPlayers"], 0, "made a new player again")
                    self.assertLessEqual(first[device]["newPlayers"], 1)
                    self.assertFalse(first[device]["differentUser"])

    def test_a_refused_offline_upload_is_counted_as_an_error_not_a_success(self):
        # A second run with the same tag logs in the first run's devices again: their players are not fresh, so
        # the server refuses their offline upload. Judged device by device, so that neither run's pace matters.
        with tempfile.TemporaryDirectory() as folder:
            server = Server(pathlib.Path(folder) / "server")
            try:
                address = ["--backend", f"127.0.0.1:{server.port}", "--backend-pin", server.pin]
                runs, devices = [], []
                for n in range(2):
                    out = pathlib.Path(folder) / f"run{n}.jsonl"
                    run = subprocess.run([str(LOAD), *address, "--sessions", "0", "--churn", "0", "--twins", "0",
                                          "--accounts", "1", "--seconds", "3", "--tag", "again",
                                          "--devices-out", str(out)],
                                         capture_output=True, text=True, timeout=60)
                    self.assertEqual(run.returncode, 0, run.stderr[-2000:])
                    runs.append(lines(run.stdout)[-1])
                    devices.append(records(out))
            finally:
                server.stop()
            self.assertGreater(runs[1]["errors"].get("errorSyncDone", 0), 0, runs[1])
            paid_before = [d for d, r in devices[0].items() if r["grantsPaid"] > 0]
            again = [d for d in paid_before if d in devices[1]]
            self.assertTrue(again, f"no device of the first run logged in again: {runs[1]}")
            for device in again:
                with self.subTest(device=device):
                    self.assertEqual(devices[1][device]["grantsPaid"], 0, "a second upload was paid")
            for device, record in devices[0].items():
                with self.subTest(device=device):
                    self.assertLessEqual(record["grantsPaid"], 1, "an upload was paid under two keys")

    def test_the_player_data_requests_are_answered_or_refused_as_they_should(self):
        with tempfile.TemporaryDirectory() as folder:
            server = Server(pathlib.Path(folder) / "server")
            try:
                result = subprocess.run([str(LOAD), "--backend", f"127.0.0.1:{server.port}", "--backend-pin",
                                         server.pin, "--sessions", "0", "--churn", "0", "--twins", "0",
                                         "--player-data", "20", "--rate", "10", "--seconds", "3"],
                                        capture_output=True, text=True, timeout=60)
            finally:
                server.stop()
            self.assertEqual(result.returncode, 0, result.stderr)
            total = lines(result.stdout)[-1]
            # The refusals a seeded player meets: no season has ended for it, and once its gems are spent the
            # rename, the frame it owns and the gem change are refused. Any other error is a fault.
            refusals = {"errorNoSeasonReward", "errorChangeName", "errorOwned", "errorNotEnoughGem"}
            self.assertEqual(set(total["errors"]) - refusals, set(), total)
            answered = total["playerDataPerSecond"]
            for key in ("GetDataLoadedScene", "GetDataSocial", "GetPlayerProfile", "ChangeProfileItem", "ChangeSkin",
                        "GemToCoin", "BuyCardChangeName", "ChangeDisplayName", "BuyProfileItem", "RewardSeasonEnd",
                        "UpgradeHero"):
                self.assertGreater(answered.get(key, 0), 0, f"{key}: {total}")


if __name__ == "__main__":
    for program in (LOAD, SERVER):
        if not program.exists():
            print(f"skipped: {program} is not built", file=sys.stderr)
            sys.exit(77)
    usage = subprocess.run([str(SERVER), "--help"], capture_output=True, text=True).stdout
    if "--backend-port" not in usage:
        print("skipped: this build's fracas-server has no backend service (--backend-port)", file=sys.stderr)
        sys.exit(77)
    unittest.main()
