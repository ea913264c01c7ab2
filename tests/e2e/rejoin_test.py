#!/usr/bin/env python3
"""Losing the link of a live match, with real game processes and a real room server on loopback.

1. Two players of one party; the second plays through a UDP relay of this test, which cuts its link while the
   match is on. That process shows the lost-link dialog, and its OK rejoins the running match in the same
   process, from the master's snapshot; both processes then end the match on the same scores.
2. One player alone; the server is stopped while the match is on. The dialog's OK finds no server and ends in
   the start-up road on local data: a new match on screen, no hang and no crash."""

import json
import os
import queue
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading

SOURCE = os.environ.get("FRACAS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
GAME = os.path.join(BIN, "fracas")
SERVER = os.path.join(BIN, "fracas-server")
# Bounds, not expectations: a stuck run fails here instead of hanging the suite.
LINE_TIMEOUT = 180
MATCH_TIMEOUT = 900
# Play before the link goes: the match is under way by then.
PLAY_BEFORE_CUT_SECONDS = 12

PLAYS_TO_THE_END = """wait 14
key D
key Space
wait-for btnNext 500
screenshot results.png
"""
LOSES_AND_REJOINS = """wait-for canvasOkButton 300
screenshot lost.png
tap btnOk
wait 10
screenshot back.png
wait-for btnNext 500
screenshot results.png
"""
LOSES_THE_SERVER = """wait-for canvasOkButton 300
screenshot lost.png
tap btnOk
wait 3
screenshot afterwards.png
"""


class Relay:
    """A UDP relay in front of the server. Each client address gets its own upstream socket; cut() drops, both
    ways, every address seen so far, so that a client dialling again from a new socket gets through."""

    def __init__(self, server_port):
        self.server = ("127.0.0.1", server_port)
        self.front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.front.bind(("127.0.0.1", 0))
        self.port = self.front.getsockname()[1]
        self.upstream = {}  # client address -> socket
        self.cut_off = set()
        self.lock = threading.Lock()
        self.running = True
        threading.Thread(target=self._run, daemon=True).start()

    def cut(self):
        with self.lock:
            self.cut_off = set(self.upstream)

    def _run(self):
        while self.running:
            with self.lock:
                sockets = [self.front] + list(self.upstream.values())
            ready, _, _ = select.select(sockets, [], [], 0.05)
            for s in ready:
                data, source = s.recvfrom(65536)
                with self.lock:
                    if s is self.front:
                        if source in self.cut_off:
                            continue
                        up = self.upstream.get(source)
                        if up is None:
                            up = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                            up.bind(("127.0.0.1", 0))
                            self.upstream[source] = up
                        up.sendto(data, self.server)
                    else:
                        client = next(a for a, u in self.upstream.items() if u is s)
                        if client not in self.cut_off:
                            self.front.sendto(data, client)

    def close(self):
        self.running = False


class Server:
    def __init__(self, work):
        self.data = os.path.join(work, "server")
        self.log = open(os.path.join(work, "server.txt"), "w")
        self.process = subprocess.Popen([SERVER, "--address", "127.0.0.1", "--port", "0", "--data", self.data],
                                        stdout=subprocess.PIPE, stderr=self.log, text=True)
        words = self.process.stdout.readline().split()
        if len(words) != 3 or words[0] != "listening":
            raise AssertionError("the server did not say where it listens: %s" % words)
        self.port = int(words[2])

    def ticket(self, user):
        return subprocess.run([SERVER, "ticket", user, "--data", self.data], capture_output=True, text=True,
                              check=True, timeout=30).stdout.strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.log.close()


class Device:
    def __init__(self, work, user, server, port, script, party, size):
        self.user = user
        self.work = os.path.join(work, user)
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.work)
        script_path = os.path.join(self.work, "play.script")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(script)
        args = [GAME, "--headless", "--realtime", "--strict", "--match", "team-star", "--hero", "viper",
                "--data-dir", self.data, "--script", script_path, "--server", "127.0.0.1:%d" % port,
                "--ticket", server.ticket(user), "--party", party, "--party-size", str(size)]
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        self.err = open(os.path.join(self.work, "stderr.txt"), "w", encoding="utf-8")
        self.process = subprocess.Popen(args, cwd=self.work, stdout=subprocess.PIPE, stderr=self.err, text=True,
                                        env=env)
        self.lines = queue.Queue()
        self.out = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        with open(os.path.join(self.work, "stdout.txt"), "w", encoding="utf-8") as kept:
            for line in self.process.stdout:
                kept.write(line)
                kept.flush()
                self.out.append(line)
                self.lines.put(line)
        self.lines.put(None)

    def line(self, prefix):
        """The next line of standard output that starts with `prefix`."""
        while True:
            try:
                line = self.lines.get(timeout=LINE_TIMEOUT)
            except queue.Empty:
                raise AssertionError("%s never said %r" % (self.user, prefix))
            if line is None:
                raise AssertionError("%s ended before it said %r:\n%s" % (self.user, prefix, self.stderr()))
            if line.startswith(prefix):
                return line.strip()

    def finish(self):
        code = self.process.wait(timeout=MATCH_TIMEOUT)
        if code != 0:
            raise AssertionError("%s failed (%d):\n%s\n%s" % (self.user, code, "".join(self.out)[-2000:],
                                                             self.stderr()))

    def stderr(self):
        self.err.flush()
        with open(self.err.name, encoding="utf-8") as f:
            return f.read()[-4000:]

    def shot(self, name):
        if not os.path.isfile(os.path.join(self.work, name)):
            raise AssertionError("%s shows no %s" % (self.user, name))

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.err.close()


def logged_scores(device):
    with open(os.path.join(device.data, "playerDataFake.dat"), encoding="utf-8") as f:
        record = json.load(f)
    battles = record.get("data", record)["dtBattleLog"]["listNew"]
    if len(battles) != 1:
        raise AssertionError("%s logged %d battles, not one" % (device.user, len(battles)))
    b = battles[0]
    return (b["totalScoreBlue"], b["totalScoreRed"],
            [(p["teamId"], p["heroId"], p["star"], p["kill"], p["die"], p["assist"]) for p in b["listPlayers"]])


def wait_quietly(device, seconds):
    try:
        device.process.wait(timeout=seconds)
        raise AssertionError("%s ended early:\n%s" % (device.user, device.stderr()))
    except subprocess.TimeoutExpired:
        pass


def rejoin_by_snapshot(work):
    server = Server(work)
    relay = Relay(server.port)
    devices = []
    try:
        # The first in the room is its master, and keeps its link.
        devices.append(Device(work, "ayla", server, server.port, PLAYS_TO_THE_END, "rejoin-test", 2))
        devices[0].line("online: in room")
        devices.append(Device(work, "brann", server, relay.port, LOSES_AND_REJOINS, "rejoin-test", 2))
        master, lost = devices
        if not master.line("online: room").endswith(", master"):
            raise AssertionError("the first in is the master")
        lost.line("online: room")
        wait_quietly(lost, PLAY_BEFORE_CUT_SECONDS)
        relay.cut()
        rejoined = lost.line("online: rejoined")
        again = lost.line("online: room")
        if rejoined == "online: rejoined from tick 0" or "slot 1 of 2" not in again:
            raise AssertionError("the rejoin takes its seat back from the master's snapshot: %s, %s"
                                 % (again, rejoined))
        for d in devices:
            d.finish()
            d.shot("results.png")
        lost.shot("lost.png")
        lost.shot("back.png")
        if logged_scores(master) != logged_scores(lost):
            raise AssertionError("the devices disagree: %s and %s" % (logged_scores(master), logged_scores(lost)))
        print("rejoined (%s); both logged %s" % (rejoined, logged_scores(lost)[:2]))
    finally:
        for d in devices:
            d.stop()
        relay.close()
        server.stop()


def rejoin_without_server(work):
    server = Server(work)
    device = None
    try:
        device = Device(work, "corin", server, server.port, LOSES_THE_SERVER, "alone", 1)
        device.line("online: room")
        wait_quietly(device, PLAY_BEFORE_CUT_SECONDS)
        server.stop()
        failed = device.line("online: the match could not be rejoined")
        device.finish()
        device.shot("lost.png")
        device.shot("afterwards.png")
        print(failed)
    finally:
        if device:
            device.stop()
        server.stop()


def main():
    failures = []
    cases = [globals()[name] for name in sys.argv[1:]] or [rejoin_by_snapshot, rejoin_without_server]
    for case in cases:
        work = tempfile.mkdtemp(prefix="fracas_%s_" % case.__name__)
        try:
            case(work)
        except Exception as e:  # every case is tried, each failure reported
            failures.append("%s: %s (in %s)" % (case.__name__, e, work))
    for failure in failures:
        print("FAILED " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    # Its games keep to the wall clock, which a sanitized build, some twenty times slower, cannot: the
    # optimised builds carry it.
    if "build-sanitize" in BIN:
        print("skipped: a sanitized game cannot keep to the wall clock")
        sys.exit(77)
    sys.exit(main())
