#!/usr/bin/env python3
"""A match's result is the server's: three real game processes of one party play an online match on a real server
to its end, the server re-simulates it from the relay's own record, and a player who then reports the other result
to the backend is paid the verified one; its second report pays nothing."""

import base64
import json
import os
import re
import socket
import ssl
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import SOURCE, run_online  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "online.script")
PARTY = "verified-test"
# The server re-simulates as the match runs; its outcome is stored within moments of the end.
VERIFIED_TIMEOUT = 60


class Backend:
    """A bare client of the backend's WebSocket over TLS on loopback: one request, one reply."""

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

    def event(self, key, attributes, grant_key):
        return self.request({"key": key, "grantKey": grant_key, "attributes": attributes})


def verified_results(log_path, room):
    """The server's log line of the room's verified match: each player's result by account."""
    pattern = re.compile(r"match in room %s verified: .* players: (.*)$" % re.escape(room))
    deadline = time.time() + VERIFIED_TIMEOUT
    while time.time() < deadline:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                found = pattern.search(line.rstrip())
                if found:
                    return {p.split("=")[0]: int(p.split("=")[1]) for p in found.group(1).split()}
        time.sleep(0.5)
    raise AssertionError("the server never verified the match in %s" % room)


def false_report_paid_verified(online):
    with open(SCRIPT, encoding="utf-8") as f:
        script = f.read()
    accounts = []
    for i in range(3):
        backend = Backend(online.server.backend_port)
        login = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": "verified-%d" % i}})
        accounts.append((login["scriptData"]["userId"], backend))
    devices = [online.device(user, script, PARTY, len(accounts), ["--seed", str(7 + i)])
               for i, (user, _) in enumerate(accounts)]
    for d in devices:
        d.finish()
    results = verified_results(os.path.join(online.work, "server.txt"), PARTY)
    for d, (user, _) in zip(devices, accounts):
        own = d.last_battle()["result"]
        if own != results.get(user):
            raise AssertionError("%s saw %s, the server verified %s" % (user, own, results))
    user, backend = accounts[0]
    verified = results[user]
    claimed = -1 if verified == 1 else 1  # the other result: a false win, or a false loss
    report = {"heroId": 0, "s1": 1, "s2": 2,
              "data": {"matchId": "%s-%d" % (PARTY, int(time.time())), "result": claimed, "teamOfMain": 1,
                       "gameMode": 0, "inGameMode": 0, "rank": 0, "listPlayers": []}}
    paid = backend.event("BattleEndNew2", report, "first")["scriptData"]
    if paid["result"] != verified:
        raise AssertionError("reported %d, verified %d, paid %s" % (claimed, verified, paid))
    if verified == -1 and paid["trophieChange"] > 0:
        raise AssertionError("a verified loss paid trophies: %s" % paid)
    again = backend.event("BattleEndNew2", report, "second")["scriptData"]
    if any(again.get(k) for k in ("exp", "trophieChange", "battleKey")):
        raise AssertionError("a second battle end paid: %s" % again)
    return "verified %s, reported %d, paid %s; the second report paid nothing" % (results, claimed, paid)


if __name__ == "__main__":
    run_online("verified_result", false_report_paid_verified)
