"""What the end-to-end tests of accounts and of the home screen share: a fracas client on a data folder of its own
against the test's fracas-server on loopback, strict and headless on the wall clock and driven line by line
through its script input; the offline file of a device that played its first local battles; and the run of one
test, which ends every client and server it started whatever happens."""

import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from game_process import GAME, SERVER, Server

# Bounds of every wait: a stuck client fails here instead of hanging the suite.
LINE_SECONDS = 120
OFFLINE_COINS = 345


def server_command(server, *args):
    return subprocess.run([SERVER, *args, "--data", server.data], capture_output=True, text=True, check=True,
                          timeout=30).stdout.strip()


def versioned_backend(work, stops):
    """A fresh fracas-server in `work` whose one listed client version is this build's, stopped with `stops`."""
    server = Server(work)
    stops.append(server.stop)
    if server.backend_port is None:
        raise AssertionError("the server serves no backend")
    server_command(server, "versions", "1000")
    return server


def identity_file(work, name, provider, subject, email, password):
    """An identity file of the desktop's outside accounts, readable by its owner alone: the one account of
    `provider` ("social" or "gameService") it signs in to."""
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({provider: {"subject": subject, "password": password, "email": email, "name": "Wren"}}, f)
    os.chmod(path, 0o600)
    return path


def seed_offline_player(data, rename_offered=True):
    """An offline file past the tutorial with five local battles and some coins, as a device that played them
    holds it; unless `rename_offered` is false, the device has had the home's rename offer already (a new
    account's free rename card brings it up once on a device)."""
    os.makedirs(data, exist_ok=True)
    record = {"record": "UserDataFakeModel", "data": {
        "isPassTutorial": True, "stepTutorial": 9,
        "mainDataFake": {"playerName": "Seeded", "coin": OFFLINE_COINS, "gem": 12,
                         "playerMatch": {"battle": 5, "win": 3, "defeat": 2}}}}
    with open(os.path.join(data, "playerDataFake.dat"), "w", encoding="utf-8") as f:
        json.dump(record, f)
    if rename_offered:
        mark_rename_offered(data)


def mark_rename_offered(data):
    """The device's status file as one that has shown the rename offer: every other setting at its default."""
    with open(os.path.join(data, "userStatus.dat"), "w", encoding="utf-8") as f:
        json.dump({"record": "DTUserStatusModel", "data": {"isShowedChangeName": True}}, f)


def player_of(line):
    """The player id of an "account: logged in as P (TYPE), N coins, T trophies" line."""
    return line.split(" as ", 1)[1].split(" ", 1)[0]


class Client:
    """A fracas process on `data`, logged to `work/name.out` and `.err`, whose script comes line by line; at the
    window size given, else the game's own."""

    # The longest wait for a line, and how often the game is asked to wait on while none comes: with no pace, once
    # every time the lines it said have run dry.
    line_seconds = LINE_SECONDS
    pace = 0.0

    def __init__(self, work, name, data, server, size=None, extra=()):
        """Without a `server` the game finds or starts its own, as a player's does; `extra` are more options."""
        self.work = work
        self.name = name
        self.size = size
        args = [GAME, "--headless", "--realtime", "--strict", *(["--size", size] if size else []), "--data-dir",
                data, "--script", "-", *extra]
        if server:
            pin = open(os.path.join(server.data, "tls.fingerprint"), encoding="utf-8").read().strip()
            args += ["--backend", "127.0.0.1:%d" % server.backend_port, "--backend-pin", pin]
        self.err = open(os.path.join(work, name + ".err"), "w", encoding="utf-8")
        self.out = open(os.path.join(work, name + ".out"), "w", encoding="utf-8")
        self.process = subprocess.Popen(args, cwd=work, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.err, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.out.write(line)
            self.out.flush()
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def until(self, prefix, seconds=None):
        """Lets the game run until it prints a line starting with `prefix`; that line."""
        deadline = time.monotonic() + (seconds or self.line_seconds)
        asked = None
        dry = True
        while time.monotonic() < deadline:
            due = (asked is None or time.monotonic() - asked >= self.pace) if self.pace else dry
            if due:
                self.send("wait 0.2")
                asked = time.monotonic()
                dry = False
            try:
                line = self.lines.get(timeout=0.05)
            except queue.Empty:
                dry = True
                continue
            if line is None:
                raise AssertionError("%s ended before it said %r:\n%s" % (self.name, prefix, self.tail()))
            self.seen.append(line)
            if line.startswith(prefix):
                return line
        raise AssertionError("%s never said %r; it said:\n%s" % (self.name, prefix, "\n".join(self.seen[-20:])))

    def quit(self):
        self.send("quit")
        self.process.stdin.close()
        code = self.process.wait(timeout=60)
        if code != 0:
            raise AssertionError("%s ended with %d:\n%s" % (self.name, code, self.tail()))
        self.err.close()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def tail(self):
        self.err.flush()
        with open(self.err.name, encoding="utf-8") as f:
            return f.read()[-3000:]


def moved_offline_player(work, server, clients, ready):
    """A device that played offline logs in for the first time, moves its local progress to its new account
    (DIALOG_822's OK), waits for the game's `ready` line and quits; its data folder is then copied, as a second
    device of the same player would hold it. Gives (the data folder, its copy, the player id)."""
    data = os.path.join(work, "device")
    seed_offline_player(data)
    first = Client(work, "first", data, server)
    clients.append(first)
    first.until("account: dialog DIALOG_822")
    first.send("tap btnOk")
    player = player_of(first.until("account: logged in as "))
    first.until(ready)
    first.quit()
    clients.remove(first)
    copy = os.path.join(work, "device-copy")
    shutil.copytree(data, copy)
    return data, copy, player


def identity_client(work, name, data, server, identity):
    """A client on `data` signed in to its outside account by the identity file `identity`. The road to an account
    is long: the game is asked to wait on at its own pace, so that no backlog of waits holds up the commands that
    follow."""
    c = Client(work, name, data, server, extra=("--identity", identity))
    c.pace = 0.2
    return c


def identity_player(work, server, clients, name, identity):
    """A fresh install of five offline battles, signed in to its outside account by `identity`, that reaches its
    own device account on the server: the client, still running on the menu, its data folder and its player."""
    data = os.path.join(work, name)
    seed_offline_player(data)
    c = identity_client(work, name, data, server, identity)
    clients.append(c)
    c.until("account: offline progress uploaded")
    c.until("account: dialog DIALOG_822")
    c.send("tap btnOk")
    logged = c.until("account: logged in as ")
    if "(DEVICE)" not in logged:
        raise AssertionError("the new player's account is the device's: %s" % logged)
    c.until("account: menu data loaded")
    return c, data, player_of(logged)


def run_test(name, body):
    """Runs `body(work, clients, stops)` in a new folder: it appends each client it starts to `clients`, and the
    stop of each server or database it starts to `stops`. Every client is killed and every stop made (the last
    first) however it ends; a failure is printed with the folder it left. 0 or 1, as the suite reads it."""
    work = tempfile.mkdtemp(prefix="fracas_%s_" % name)
    clients, stops = [], []
    try:
        return body(work, clients, stops)
    except Exception as e:
        traceback.print_exc()
        print("FAILED %s: %s (in %s)" % (name, e, work), file=sys.stderr)
        return 1
    finally:
        for c in clients:
            c.kill()
        for stop in reversed(stops):
            stop()
