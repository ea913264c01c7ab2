"""Faults of a live match, with real game processes and real servers on loopback.

1. The master of a party of three freezes (SIGSTOP) as soon as it is in the room, before it can flag the start;
   the other two find it silent, one of them takes the master's part, starts the match, and both play it to the
   end and agree on the scores; the frozen one is then killed.
2. The master is killed while the match runs: the relay goes on for the other two, who end it on the same scores.
3. The relay of the match (a realtime node apart, in region asia) is killed while the match runs: each player is
   shown the lost-link dialog, whose OK finds no match to go back to; the backend, which never saw an outcome,
   pays the match's battle end nothing, so nobody gains or loses by it.

Each case is a test of its own (master_*_test.py, relay_gone_test.py), so that they can run side by side."""

import os
import signal
import time

from game_process import Backend
from rejoin_cases import LOSES_THE_SERVER, PLAYS_TO_THE_END, PLAY_BEFORE_CUT_SECONDS, logged_scores


def agree(devices):
    for d in devices:
        d.finish()
        d.shot("results.png")
    scores = [logged_scores(d) for d in devices]
    if any(s != scores[0] for s in scores):
        raise AssertionError("the devices disagree: %s" % scores)
    return scores[0][:2]


def master_frozen_before_start(online):
    party = "master-frozen"
    master = online.device("ayla", PLAYS_TO_THE_END, party, 3)
    master.line("online: in room")
    master.process.send_signal(signal.SIGSTOP)
    try:
        others = [online.device(user, PLAYS_TO_THE_END, party, 3) for user in ("brann", "corin")]
        started = [d.line("online: room") for d in others]
    finally:
        master.process.kill()
    if not any(line.endswith(", master") for line in started):
        raise AssertionError("nobody took the silent master's part: %s" % started)
    if any("online: room" in line for line in master.out):
        raise AssertionError("the frozen master started a match")
    return "a new master started the match without the frozen one; both ended on %s" % (agree(others),)


def master_killed_after_start(online):
    party = "master-killed"
    master = online.device("ayla", PLAYS_TO_THE_END, party, 3)
    master.line("online: in room")
    others = [online.device(user, PLAYS_TO_THE_END, party, 3) for user in ("brann", "corin")]
    if not master.line("online: room").endswith(", master"):
        raise AssertionError("the first in is the master")
    for d in others:
        d.line("online: room")
    others[0].wait_quietly(PLAY_BEFORE_CUT_SECONDS)
    master.process.kill()
    return "the master went %d s in; the other two ended on %s" % (PLAY_BEFORE_CUT_SECONDS, agree(others))


def relay_killed_mid_match(online):
    node = online.node("asia")
    party = "relay-gone"
    players = []
    for name in ("ayla", "brann"):
        backend = Backend(online.server.backend_port)
        login = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": "gone-" + name}})
        players.append((login["scriptData"]["userId"], backend))
    devices = [online.device(user, LOSES_THE_SERVER, party, len(players), through=node) for user, _ in players]
    for d in devices:
        d.line("online: room")
    devices[0].wait_quietly(PLAY_BEFORE_CUT_SECONDS)
    node.kill()
    for d in devices:
        failed = d.line("online: the match could not be rejoined")
        d.finish()
        d.shot("lost.png")
        d.shot("afterwards.png")
    if "verified" in node.logged():
        raise AssertionError("the killed relay settled a match:\n%s" % node.logged()[-2000:])
    for user, backend in players:
        report = {"heroId": 0, "s1": 1, "s2": 2,
                  "data": {"matchId": "%s-%d" % (party, int(time.time())), "result": 1, "teamOfMain": 1,
                           "gameMode": 0, "inGameMode": 0, "rank": 0, "listPlayers": []}}
        paid = backend.event("BattleEndNew2", report, "gone-" + user)["scriptData"]
        if any(paid.get(k) for k in ("exp", "trophieChange", "battleKey")):
            raise AssertionError("a match its relay never settled paid %s: %s" % (user, paid))
    return "%s; the battle ends paid nothing" % failed
