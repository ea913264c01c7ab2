"""Faults of a live match, with real clients on the real road (logged in, one party, matched by the backend) and
real servers on loopback.

1. The master of a party of three is killed as soon as it is in the room, before it can flag the start: the other
   two are held back (stopped) until then, and find it gone; one of them takes the master's part, starts the
   match, and both play it to the end and agree on the scores.
2. The master is killed while the match runs: the relay goes on for the other two, who end it on the same scores.
   The killed master's own battle end then comes first from a bare client of the backend on its device, claiming
   the other result: it is paid the verified result of its team, as its mates were.
3. The relay of the match (a realtime node apart) is killed while the match runs: each player is shown the
   lost-link dialog, whose OK finds no match to go back to; the backend, which never saw an outcome, pays the
   match's battle end nothing, so nobody gains or loses by it.

Each case is a test of its own (master_*_test.py, relay_gone_test.py), so that they can run side by side."""

import os
import signal
import time

from game_process import Backend
from online_road import (MATCH_SECONDS, RoadServer, forged_report, gather, listen, node_apart, one_match, paid,
                         pays_something, placed_on, play, plays_on, shot_taken, shots, until_all, verified_results)
from rejoin_cases import PLAY_BEFORE_CUT_SECONDS, PLAYS_TO_THE_END

NAMES = ["Ayla", "Brann", "Corin"]


def agree(devices):
    """The blue and red scores every device ended on, and what the first was paid."""
    scores = [paid(listen(d, "online: paid ", MATCH_SECONDS)) for d in devices]
    for d in devices:
        shot_taken(d, "results.png", 30)
    seen = [(s["blue"], s["red"], s["places"]) for s in scores]
    if any(s != seen[0] for s in seen):
        raise AssertionError("the devices disagree: %s" % seen)
    return seen[0][0], seen[0][1], scores[0]


def master_killed_before_start(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    players, hosts = gather(work, server, NAMES, party=True)
    clients.extend(players)
    master, others = players[0], players[1:]
    # The host alone hears of the match at first: it makes the room, and so is its master.
    for d in others:
        d.process.send_signal(signal.SIGSTOP)
    try:
        hosts[0].send("wait-for btnFind 30")
        hosts[0].send("tap btnFind")
        master.until("online: in room")
        master.kill()
    finally:
        for d in others:
            d.process.send_signal(signal.SIGCONT)
    started = until_all(others, "online: room ", 120)
    for d in others:
        play(d, shots(d, PLAYS_TO_THE_END))
    scores = agree(others)[:2]
    if not any(line.endswith(", master") for line in started.values()):
        raise AssertionError("nobody took the killed master's part: %s" % started)
    if any(line.startswith("online: room ") for line in master.seen):
        raise AssertionError("the killed master started a match")
    print("master_killed_before_start: a new master started the match without the killed one; both ended on %s"
          % (scores,))
    return 0


def master_killed_after_start(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    players, room = one_match(work, server, NAMES, party=True)
    clients.extend(players)
    starts = until_all(players, "online: room ", 120)
    master = next(d for d in players if starts[d.name].endswith(", master"))
    others = [d for d in players if d is not master]
    for d in players:
        play(d, shots(d, PLAYS_TO_THE_END))
    plays_on(others[0], PLAY_BEFORE_CUT_SECONDS)
    master.kill()
    blue, red, mate = agree(others)
    name = NAMES[players.index(master)]
    results = verified_results(os.path.join(work, "server.txt"), room)
    claimed = -1 if mate["result"] == 1 else 1
    player, got = forged_report(work, server, name, room, claimed)
    if results.get(player) != mate["result"] or got.get("result") != mate["result"] or \
            got.get("trophieChange") != mate["trophies"]:
        raise AssertionError("the killed master claimed %d and was paid %s; verified %s, its mate was paid %s"
                             % (claimed, got, results, mate))
    print("master_killed: the master went %d s in; the other two ended on %s; its forged first report claiming %d "
          "was paid the verified %d, %d trophies" % (PLAY_BEFORE_CUT_SECONDS, (blue, red), claimed, got["result"],
                                                      got["trophieChange"]))
    return 0


LOSES_THE_RELAY = """wait-for canvasOkButton 300
wait 1
screenshot lost.png
tap btnOk
wait 12
screenshot afterwards.png
"""


def relay_killed_mid_match(work, clients, stops):
    server, node = node_apart(work, stops)
    players, room = one_match(work, server, NAMES[:2], party=True)
    clients.extend(players)
    placed_on(work, room, node)
    until_all(players, "online: room ", 120)
    for d in players:
        play(d, shots(d, LOSES_THE_RELAY))
    plays_on(players[0], PLAY_BEFORE_CUT_SECONDS)
    node.kill()
    for d in players:
        failed = listen(d, "online: the match could not be rejoined", 120)
    for d in players:
        shot_taken(d, "lost.png")
        shot_taken(d, "afterwards.png", 30)
        d.quit()
    clients.clear()
    if "verified" in node.logged():
        raise AssertionError("the killed relay settled a match:\n%s" % node.logged()[-2000:])
    for name in NAMES[:2]:
        with open(os.path.join(work, name.lower(), "device_id"), encoding="utf-8") as f:
            device = f.read().strip()
        backend = Backend(server.backend_port)
        user = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": device}})
        report = {"heroId": 0, "s1": 1, "s2": 2,
                  "data": {"matchId": "%s-%d" % (room, int(time.time())), "result": 1, "teamOfMain": 1,
                           "gameMode": 0, "inGameMode": 0, "rank": 0, "listPlayers": []}}
        got = backend.event("BattleEndNew2", report, "gone-" + name)["scriptData"]
        if pays_something(got):
            raise AssertionError("a match its relay never settled paid %s: %s" % (user["scriptData"]["userId"], got))
    print("relay_gone: %s; the battle ends paid nothing" % failed)
    return 0
