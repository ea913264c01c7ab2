#!/usr/bin/env python3
"""Regions with real programs: the backend's own relay serves eu and a relay apart (fracas-server --realtime-only)
serves asia; both register with the backend, which lists them to clients for their pings. A party of three whose
members measured asia near and eu far is placed in asia, its tickets name the asia node, the three game processes
play the match there to its end, the node re-simulates it and stores the outcome in the backend's store, and each
player's battle end is paid that verified result once."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import SOURCE, Backend, run_online  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "online.script")
EU, ASIA = 0, 2
# A relay beats every two seconds; both are listed well within this.
LISTED_TIMEOUT = 20


def regions(pings):
    return {"regions": {"regions": [{"region": r, "count": 3, "ping": p, "listPingUnsual": []}
                                    for r, p in pings.items()]}}


def ok(reply, what):
    if "error" in reply:
        raise AssertionError("%s refused: %s" % (what, reply["error"]))
    return reply.get("scriptData", {})


def listed_regions(backend):
    deadline = time.time() + LISTED_TIMEOUT
    while True:
        listed = {r["region"]: r["server"] for r in ok(backend.request({"kind": "config", "attributes": {}}),
                                                       "config").get("regions", [])}
        if EU in listed and ASIA in listed or time.time() > deadline:
            return listed
        time.sleep(0.5)


def placed_by_ping(online):
    asia = online.node("asia")
    players = []
    for i in range(3):
        backend = Backend(online.server.backend_port)
        login = ok(backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": "far-%d" % i}}),
                   "login")
        players.append((login["userId"], backend))
    listed = listed_regions(players[0][1])
    if listed.get(ASIA) != asia.address or EU not in listed:
        raise AssertionError("the backend lists %s, not both relays (asia at %s)" % (listed, asia.address))

    # Everyone is near asia and far from eu: asia scores 40 + 60 + 80 and their spread, eu three times as much.
    host, host_backend = players[0]
    party = ok(host_backend.event("CreateParty", {"isTestMode": 0, "gameMode": "RANKED", "region": EU,
                                                  "regions": regions({EU: 150, ASIA: 40})}, "create"), "create")
    team = party["teamId"]
    for i, (user, backend) in enumerate(players[1:]):
        ok(backend.event("JoinParty", {"teamId": team, "regions": regions({EU: 160, ASIA: 60 + 20 * i})},
                         "join-%d" % i), "join")
        ok(backend.event("ChangeReadyParty", {"teamId": team, "status": 1}, "ready-%d" % i), "ready")
    ok(host_backend.event("MMTeam", {"data": {"data": {"listUser": [], "regions": [EU, ASIA], "trophie": 0,
                                                       "typeMatch": 0}}}, "queue"), "queue")
    found = host_backend.push("MatchFound", timeout=40)
    if found["matchData"]["curRegion"] != [ASIA]:
        raise AssertionError("the match went to region %s, not asia" % found["matchData"]["curRegion"])
    room = found["room"]

    devices = []
    for i, (user, backend) in enumerate(players):
        ticket = ok(backend.request({"kind": "ticket", "attributes": {"room": room}}), "ticket")
        if ticket["server"] != asia.address:
            raise AssertionError("the ticket names %s, not the asia node %s" % (ticket["server"], asia.address))
        devices.append(online.device(user, open(SCRIPT, encoding="utf-8").read(), room, len(players),
                                     ["--seed", str(11 + i)], through=asia, ticket=ticket["ticket"]))
    for d in devices:
        d.finish()
    if ("match in room %s verified" % room) not in asia.logged():
        raise AssertionError("the asia node never verified the match:\n%s" % asia.logged()[-2000:])

    paid = []
    for d, (user, backend) in zip(devices, players):
        own = d.last_battle()
        report = {"heroId": 0, "s1": 1, "s2": 2,
                  "data": {"matchId": "%s-%d" % (room, int(time.time())), "result": own["result"], "teamOfMain": 1,
                           "gameMode": 0, "inGameMode": 0, "rank": 0, "listPlayers": []}}
        reward = ok(backend.event("BattleEndNew2", report, "end-" + user), "battle end")
        if reward["result"] != own["result"]:
            raise AssertionError("%s saw %s and was paid %s" % (user, own["result"], reward))
        again = ok(backend.event("BattleEndNew2", report, "again-" + user), "battle end again")
        if any(again.get(k) for k in ("exp", "trophieChange", "battleKey")):
            raise AssertionError("a second battle end paid: %s" % again)
        paid.append((own["result"], reward["trophieChange"], reward["exp"]))
    return "placed in asia on %s; paid %s; the second reports paid nothing" % (asia.address, paid)


if __name__ == "__main__":
    run_online("regions", placed_by_ping)
