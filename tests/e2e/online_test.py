#!/usr/bin/env python3
"""One online match on a real room server on loopback, played by three real game processes of one party
(`--server --ticket --party --party-size`, strict and headless on the wall clock). The master's process is killed
while the match is on; the other two play on to the result and reward screens, and the battles they logged in
their data folders agree on every score."""

import json
import os
import queue
import signal
import subprocess
import sys
import tempfile
import threading

SOURCE = os.environ.get("FRACAS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
GAME = os.path.join(BIN, "fracas")
SERVER = os.path.join(BIN, "fracas-server")
SCRIPT = os.path.join(SOURCE, "tests", "e2e", "online.script")
PLAYERS = ["ayla", "brann", "corin"]
# Bounds, not expectations: a stuck run fails here instead of hanging the suite.
START_TIMEOUT = 180
MATCH_TIMEOUT = 900
# Play the master keeps up before it is killed: the match is well under way by then.
MASTER_PLAYS_SECONDS = 20


def last_battle(data_dir):
    with open(os.path.join(data_dir, "playerDataFake.dat"), encoding="utf-8") as f:
        record = json.load(f)
    data = record.get("data", record)
    battles = data["dtBattleLog"]["listNew"]
    if len(battles) != 1:
        raise AssertionError("%s logged %d battles, not one" % (data_dir, len(battles)))
    return battles[0]


def scores(battle):
    """What every device of one match must agree on."""
    players = [(p["teamId"], p["heroId"], p["isBot"], p["star"], p["kill"], p["die"], p["assist"])
               for p in battle["listPlayers"]]
    return {"blue": battle["totalScoreBlue"], "red": battle["totalScoreRed"], "mode": battle["inGameMode"],
            "players": players}


class Device:
    def __init__(self, user, port, ticket, work):
        self.user = user
        self.work = os.path.join(work, user)
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.work)
        args = [GAME, "--headless", "--realtime", "--strict", "--match", "team-star", "--hero", "viper",
                "--seed", str(3 + PLAYERS.index(user)), "--data-dir", self.data, "--script", SCRIPT,
                "--server", "127.0.0.1:%d" % port, "--ticket", ticket, "--party", "online-test",
                "--party-size", str(len(PLAYERS))]
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        self.err = open(os.path.join(self.work, "stderr.txt"), "w", encoding="utf-8")
        self.process = subprocess.Popen(args, cwd=self.work, stdout=subprocess.PIPE, stderr=self.err, text=True,
                                        env=env)
        self.lines = queue.Queue()
        self.out = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.out.append(line)
            self.lines.put(line)
        self.lines.put(None)

    def start_line(self):
        """The road's line naming the slot, or an error when the process ends or stays silent."""
        while True:
            try:
                line = self.lines.get(timeout=START_TIMEOUT)
            except queue.Empty:
                raise AssertionError("%s never started its match" % self.user)
            if line is None:
                raise AssertionError("%s ended before its match started:\n%s" % (self.user, self.stderr()))
            if line.startswith("online: room "):
                return line.strip()

    def stderr(self):
        self.err.flush()
        with open(self.err.name, encoding="utf-8") as f:
            return f.read()[-4000:]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.err.close()


def main():
    work = tempfile.mkdtemp(prefix="fracas_online_")
    server_data = os.path.join(work, "server")
    server = subprocess.Popen([SERVER, "--address", "127.0.0.1", "--port", "0", "--data", server_data],
                              stdout=subprocess.PIPE, stderr=open(os.path.join(work, "server.txt"), "w"), text=True)
    devices = []
    try:
        words = server.stdout.readline().split()
        if len(words) != 3 or words[0] != "listening":
            raise AssertionError("the server did not say where it listens: %s" % words)
        port = int(words[2])
        for user in PLAYERS:
            ticket = subprocess.run([SERVER, "ticket", user, "--data", server_data], capture_output=True,
                                    text=True, check=True, timeout=30).stdout.strip()
            devices.append(Device(user, port, ticket, work))
        starts = {d.user: d.start_line() for d in devices}
        masters = [d for d in devices if starts[d.user].endswith(", master")]
        slots = sorted(starts[d.user].split(", slot ")[1].split(" ")[0] for d in devices)
        if len(masters) != 1 or slots != ["0", "1", "2"]:
            raise AssertionError("one master and one slot each: %s" % starts)
        master = masters[0]
        try:
            master.process.wait(timeout=MASTER_PLAYS_SECONDS)
            raise AssertionError("the master's process ended early:\n%s" % master.stderr())
        except subprocess.TimeoutExpired:
            master.process.send_signal(signal.SIGKILL)
        others = [d for d in devices if d is not master]
        for d in others:
            code = d.process.wait(timeout=MATCH_TIMEOUT)
            if code != 0:
                raise AssertionError("%s failed (%d):\n%s\n%s" % (d.user, code, "".join(d.out)[-2000:], d.stderr()))
            for shot in ("results.png", "rewards.png"):
                if not os.path.isfile(os.path.join(d.work, shot)):
                    raise AssertionError("%s shows no %s" % (d.user, shot))
        logged = {d.user: scores(last_battle(d.data)) for d in others}
        first, second = (logged[d.user] for d in others)
        if first != second:
            raise AssertionError("the devices disagree on the match: %s" % logged)
        real = [p for p in first["players"] if not p[2]]
        if len(real) != len(PLAYERS) or len({p[0] for p in real}) != 1:
            raise AssertionError("the party's three players are team-mates: %s" % first)
        print("one match, master %s killed, %s agree: %s" % (master.user, [d.user for d in others], first))
        return 0
    except Exception as e:
        print("FAILED %s (in %s)" % (e, work), file=sys.stderr)
        return 1
    finally:
        for d in devices:
            d.stop()
        server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=30)
        except subprocess.TimeoutExpired:
            server.kill()


if __name__ == "__main__":
    # Its games keep to the wall clock, which a sanitized build, some twenty times slower, cannot: the
    # optimised builds carry it.
    if "build-sanitize" in BIN:
        print("skipped: a sanitized game cannot keep to the wall clock")
        sys.exit(77)
    sys.exit(main())
