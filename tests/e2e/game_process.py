"""What the end-to-end tests of the programs share: where the built programs are, a room server on loopback, a
relay apart of a region, a slow link to one, a bare client of the backend, and the run of a test's main."""

import base64
import json
import os
import signal
import socket
import ssl
import struct
import subprocess
import sys
import time

SOURCE = os.environ.get("FRACAS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
GAME = os.path.join(BIN, "fracas")
SERVER = os.path.join(BIN, "fracas-server")


def stop_server(process, log):
    """Asks a server process to end, kills it when it has not within 30 s, and closes its log."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
    log.close()


# The remote configuration's switch of the home's shop promotion, which comes up once a run over the home with an
# offer drawn at random.
SHOP_PROMOTION = "isShowPopUpDailyDealOfferPopUp"


class Server:
    """fracas-server on a free loopback port, with its keys in the test's folder (the folder `name`, its log
    `name`.txt) and any other options given. The shop's promotion is switched off unless `shop_promotion`: it would
    stand over the home at a visit of its own choosing, in the way of the taps of tests about something else."""

    def __init__(self, work, options=(), name="server", shop_promotion=False):
        self.data = os.path.join(work, name)
        self.log = open(os.path.join(work, name + ".txt"), "w")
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
        if not shop_promotion:
            database = []
            if "--database" in options:
                at = list(options).index("--database")
                database = list(options)[at:at + 2]
            subprocess.run([SERVER, "config", "set", SHOP_PROMOTION, "0", "--data", self.data, *database],
                           capture_output=True, text=True, check=True, timeout=30)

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


class SlowLink:
    """A UDP proxy on loopback that holds every datagram `delay` seconds each way, so that a relay behind it answers
    as a far one would. It listens at once (`port`); `forward_to(port)` names the relay's port once it is known.
    Each client address gets a socket of its own towards the relay. It runs until `stop()`."""

    def __init__(self, delay):
        import heapq
        import select
        import threading
        self.delay = delay
        self.listen = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.listen.bind(("127.0.0.1", 0))
        self.port = self.listen.getsockname()[1]
        self.target = None
        self.upstream = {}  # client address -> its socket towards the relay
        self.due = []  # (when, sequence, socket, datagram, address)
        self.sequence = 0
        self.running = True

        def serve():
            while self.running:
                sockets = [self.listen] + list(self.upstream.values())
                wait = 0.05 if not self.due else max(0.0, min(0.05, self.due[0][0] - time.monotonic()))
                readable, _, _ = select.select(sockets, [], [], wait)
                for sock in readable:
                    data, source = sock.recvfrom(65536)
                    if sock is self.listen:
                        if self.target is None:
                            continue
                        if source not in self.upstream:
                            up = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                            up.bind(("127.0.0.1", 0))
                            self.upstream[source] = up
                        out, to = self.upstream[source], ("127.0.0.1", self.target)
                    else:
                        client = next(a for a, u in self.upstream.items() if u is sock)
                        out, to = self.listen, client
                    self.sequence += 1
                    heapq.heappush(self.due, (time.monotonic() + self.delay, self.sequence, out, data, to))
                while self.due and self.due[0][0] <= time.monotonic():
                    _, _, out, data, to = heapq.heappop(self.due)
                    out.sendto(data, to)

        self.thread = threading.Thread(target=serve, daemon=True)
        self.thread.start()

    def forward_to(self, port):
        self.target = port

    def stop(self):
        self.running = False
        self.thread.join(timeout=5)
        for sock in [self.listen] + list(self.upstream.values()):
            sock.close()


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
