"""What the end-to-end tests of online play share: a room server on loopback, a UDP relay in front of it that
can cut links, and real game processes (headless and strict, on the wall clock) whose standard output the tests
read line by line."""

import base64
import json
import os
import queue
import select
import signal
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time

SOURCE = os.environ.get("FRACAS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
GAME = os.path.join(BIN, "fracas")
SERVER = os.path.join(BIN, "fracas-server")
# Bounds, not expectations: a stuck run fails here instead of hanging the suite.
LINE_TIMEOUT = 180
MATCH_TIMEOUT = 900


def stop_server(process, log):
    """Asks a server process to end, kills it when it has not within 30 s, and closes its log."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
    log.close()


class Server:
    """fracas-server on a free loopback port, with its keys in the test's folder and any other options given."""

    def __init__(self, work, options=()):
        self.data = os.path.join(work, "server")
        self.log = open(os.path.join(work, "server.txt"), "w")
        self.process = subprocess.Popen([SERVER, "--address", "127.0.0.1", "--port", "0", "--backend-port", "0",
                                         "--data", self.data, *options], stdout=subprocess.PIPE, stderr=self.log,
                                        text=True)
        # "backend listening on 127.0.0.1:PORT", then "realtime listening on 127.0.0.1:PORT"
        ports = {}
        while "realtime" not in ports:
            words = self.process.stdout.readline().split()
            if len(words) != 4 or words[1:3] != ["listening", "on"]:
                raise AssertionError("the server did not say where it listens: %s" % words)
            ports[words[0]] = int(words[3].rsplit(":", 1)[1])
        self.port = ports["realtime"]
        self.backend_port = ports.get("backend")

    def ticket(self, user):
        return subprocess.run([SERVER, "ticket", user, "--data", self.data], capture_output=True, text=True,
                              check=True, timeout=30).stdout.strip()

    def stop(self):
        stop_server(self.process, self.log)


class RealtimeNode:
    """A relay apart (fracas-server --realtime-only) of `region`, on the data folder of `server`, whose backend
    it registers with; its log is node-REGION.txt in the test's folder."""

    def __init__(self, work, server, region):
        self.region = region
        self.log_path = os.path.join(work, "node-%s.txt" % region)
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([SERVER, "--realtime-only", "--region", region, "--address", "127.0.0.1",
                                         "--port", "0", "--data", server.data], stdout=subprocess.PIPE,
                                        stderr=self.log, text=True)
        words = self.process.stdout.readline().split()
        if words[:3] != ["realtime", "listening", "on"]:
            raise AssertionError("the %s node did not say where it listens: %s" % (region, words))
        self.address = words[3]
        self.port = int(self.address.rsplit(":", 1)[1])

    def logged(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    def stop(self):
        stop_server(self.process, self.log)


class Backend:
    """A bare client of the backend's WebSocket over TLS on loopback: one request, one reply; pushes are kept."""

    def __init__(self, port):
        context = ssl.create_default_context()
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE  # the server's own certificate, on loopback
        self.sock = context.wrap_socket(socket.create_connection(("127.0.0.1", port), timeout=30))
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n" % key).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.sock.recv(1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise AssertionError("no WebSocket: %s" % head)
        self.next_id = 1
        self.pushes = []

    def _send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        size = len(data)
        header = bytes([0x81]) + (bytes([0x80 | size]) if size < 126 else bytes([0x80 | 126]) + struct.pack(">H", size))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _exactly(self, n):
        out = b""
        while len(out) < n:
            chunk = self.sock.recv(n - len(out))
            if not chunk:
                raise AssertionError("the backend closed the connection")
            out += chunk
        return out

    def _frame(self):
        first, second = self._exactly(2)
        size = second & 0x7F
        if size == 126:
            size = struct.unpack(">H", self._exactly(2))[0]
        elif size == 127:
            size = struct.unpack(">Q", self._exactly(8))[0]
        return first & 0x0F, self._exactly(size)

    def request(self, message):
        message["id"] = self.next_id
        self.next_id += 1
        self._send(json.dumps(message))
        while True:
            opcode, payload = self._frame()
            if opcode != 1:
                continue
            reply = json.loads(payload)
            if reply.get("id") == message["id"]:
                return reply
            if "code" in reply:
                self.pushes.append(reply)

    def push(self, code, timeout=60):
        """The first pushed message of `code` (kept from earlier replies, or waited for)."""
        deadline = time.time() + timeout
        while True:
            for i, p in enumerate(self.pushes):
                if p["code"] == code:
                    return self.pushes.pop(i)["data"]
            left = deadline - time.time()
            if left <= 0:
                raise AssertionError("no %s push came" % code)
            self.sock.settimeout(left)
            try:
                opcode, payload = self._frame()
            except socket.timeout:
                continue
            finally:
                self.sock.settimeout(30)
            if opcode == 1:
                message = json.loads(payload)
                if "code" in message:
                    self.pushes.append(message)

    def event(self, key, attributes, grant_key):
        return self.request({"key": key, "grantKey": grant_key, "attributes": attributes})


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


class Device:
    """One game process of a party on the server at `port`, playing `script` (the text of a test script) in its
    own folder, where it leaves its screenshots, data folder, stdout.txt and stderr.txt."""

    def __init__(self, work, user, ticket, port, script, party, size, extra=()):
        self.user = user
        self.work = os.path.join(work, user)
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.work)
        script_path = os.path.join(self.work, "play.script")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(script)
        args = [GAME, "--headless", "--realtime", "--strict", "--match", "team-star", "--hero", "viper",
                "--data-dir", self.data, "--script", script_path, "--server", "127.0.0.1:%d" % port,
                "--ticket", ticket, "--party", party, "--party-size", str(size)] + list(extra)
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

    def line(self, prefix, timeout=LINE_TIMEOUT):
        """The next line of standard output that starts with `prefix`."""
        while True:
            try:
                line = self.lines.get(timeout=timeout)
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

    def wait_quietly(self, seconds):
        """Lets the process play on for `seconds`; it must not end meanwhile."""
        try:
            self.process.wait(timeout=seconds)
            raise AssertionError("%s ended early:\n%s" % (self.user, self.stderr()))
        except subprocess.TimeoutExpired:
            pass

    def stderr(self):
        self.err.flush()
        with open(self.err.name, encoding="utf-8") as f:
            return f.read()[-4000:]

    def shot(self, name):
        if not os.path.isfile(os.path.join(self.work, name)):
            raise AssertionError("%s shows no %s" % (self.user, name))

    def last_battle(self):
        """The one battle the process logged in its data folder."""
        with open(os.path.join(self.data, "playerDataFake.dat"), encoding="utf-8") as f:
            record = json.load(f)
        battles = record.get("data", record)["dtBattleLog"]["listNew"]
        if len(battles) != 1:
            raise AssertionError("%s logged %d battles, not one" % (self.user, len(battles)))
        return battles[0]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.err.close()


class Online:
    """What one test plays on: a room server in a folder of the test's own, the relays in front of it and the game
    processes it starts; close() stops them all, the server last."""

    def __init__(self, work):
        self.work = work
        self.server = Server(work)
        self.relays = []
        self.nodes = []
        self.devices = []

    def node(self, region):
        """A relay apart of `region` that registers with this test's backend."""
        node = RealtimeNode(self.work, self.server, region)
        self.nodes.append(node)
        return node

    def relay(self):
        relay = Relay(self.server.port)
        self.relays.append(relay)
        return relay

    def device(self, user, script, party, size, extra=(), through=None, ticket=None):
        """A game process of `user`'s, with a ticket of its own (or the backend's `ticket`), dialling the server
        or the relay (or node) `through`."""
        port = through.port if through else self.server.port
        device = Device(self.work, user, ticket or self.server.ticket(user), port, script, party, size, extra)
        self.devices.append(device)
        return device

    def close(self):
        for d in self.devices:
            d.stop()
        for r in self.relays:
            r.close()
        for n in self.nodes:
            n.stop()
        self.server.stop()


def run_online(name, test):
    """The main of a test of online play: `test(online)` plays in a new folder and returns what it saw, which is
    printed; a failure is printed with the folder, where the logs and screenshots stay."""
    def main():
        work = tempfile.mkdtemp(prefix="fracas_%s_" % name)
        online = None
        try:
            online = Online(work)
            print(test(online))
            return 0
        except Exception as e:
            print("FAILED %s: %s (in %s)" % (name, e, work), file=sys.stderr)
            return 1
        finally:
            if online:
                online.close()
    run(main)


def report(failures):
    """Prints each failure of a test that tries every case before it judges, and gives its exit code."""
    for failure in failures:
        print("FAILED " + failure, file=sys.stderr)
    return 1 if failures else 0


def run(main):
    """Runs a test's main, skipped in a sanitized build: its games keep to the wall clock, which a sanitized
    build, some twenty times slower, cannot; the optimised builds carry them."""
    if "build-sanitize" in BIN:
        print("skipped: a sanitized game cannot keep to the wall clock")
        sys.exit(77)
    sys.exit(main())
