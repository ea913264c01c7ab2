#!/usr/bin/env python3
"""A match's result is the server's: three real game processes of one party play an online match on a real server
to its end, the server re-simulates it from the relay's own record, and a player who then reports the other result
to the backend is paid the verified one; its second report pays nothing."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import SOURCE, Backend, run_online  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "online.script")
PARTY = "verified-test"
# The server re-simulates as the match runs; its outcome is stored within moments of the end.
VERIFIED_TIMEOUT = 60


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
