#!/usr/bin/env python3
"""Play again after a live match, end to end: two real fracas clients, each on a data folder of its own, strict and
headless on the wall clock, against a real fracas-server on loopback.

Ayla invites Brann, Brann readies and Ayla finds a battle: the backend matches the party of two into team star, the
bots fill the free places, and the match plays to its result. Going on from the results leaves the match's party;
both press play again on the reward screen, and the backend regroups them, the first one back hosting, into one
party named after the match's room and their team: both land in the lobby of that party, each showing the other.
The result and reward screens of the live match and the regrouped lobby are left as screenshots in the test's folder.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (MATCH_SECONDS, RoadServer, listen, lobby_line, members, players, run_online,  # noqa: E402
                         settle, until_all)
from party_test import PLAY  # noqa: E402


def party_of_two(a, b):
    a.tap("btnBattle")
    lobby_line(a, "Ayla:", "waiting")
    a.tap("ifPlayerId")
    a.send("type " + b.player)
    a.tap("btnInvite")
    b.until("party: invited by Ayla")
    b.tap("btnAccept")
    lobby_line(b, "Ayla:", "Brann:")
    lobby_line(a, "Ayla:", "Brann:")
    b.tap("btnReady")
    lobby_line(a, "Brann:", ":ready")
    a.tap("btnFind")
    found = until_all([a, b], "party: match ", 90)
    if any(", 2 players," not in line for line in found.values()):
        raise AssertionError("the party of two is one match of two players: %s" % found)
    return found["ayla"].split(" room ")[1]


def play_and_play_again(work, clients):
    configs = until_all(clients, "online: configuration ", 120)
    if len(set(configs.values())) != 1:
        raise AssertionError("the clients disagree on the match's configuration: %s" % configs)
    # A hero held against a wall is taken for an idle player: its warning is answered on the way to the results.
    play = [line + " tapping btnOk" if line.startswith("wait-for btnNext") else line for line in PLAY]
    for x in clients:
        for line in play + ["wait 1.5", "screenshot " + os.path.join(work, "%s_results.png" % x.name), "tap btnNext",
                            "wait-for btnPlayAgain 30 tapping btnOk", "wait 0.5",
                            "screenshot " + os.path.join(work, "%s_rewards.png" % x.name), "tap btnPlayAgain", "wait 30"]:
            x.send(line)
    for x in clients:
        listen(x, "party: regrouped in ", MATCH_SECONDS + 120)


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    clients.extend(players(work, server, ["Ayla", "Brann"]))
    a, b = clients
    room = party_of_two(a, b)
    play_and_play_again(work, clients)
    seen = {}
    for x, me, mate in ((a, "Ayla", "Brann"), (b, "Brann", "Ayla")):
        line = lobby_line(x, me + ":", mate + ":", seconds=60)
        seen[x.name] = members(line)
        # A level the match brought has its gift popup, once the home screen is up: shown after the regrouped
        # lobby it stands over it and is taken first; shown before, the lobby stands over it. It comes once the
        # battle's experience has flown into the level bar.
        said = x.seen + settle(x, 5)
        gift = max((i for i, line in enumerate(said) if line.startswith("home: level up gift")), default=-1)
        regrouped = max((i for i, line in enumerate(said) if line.startswith("party: regrouped in ")), default=-1)
        if gift > regrouped:
            x.tap("btnOk")
        x.send("wait 0.6")
        x.shot("regrouped_" + x.name)
    hosts = [name for name, marks in seen["ayla"].items() if "host" in marks]
    if len(hosts) != 1 or seen["brann"][hosts[0]].count("host") != 1:
        raise AssertionError("one host of the regrouped party, the same on both: %s" % seen)
    for c in clients:
        c.quit()
    clients.clear()
    print("regroup: Ayla and Brann played room %s and regrouped, hosted by %s" % (room, hosts[0]))
    return 0


if __name__ == "__main__":
    run_online("regroup", test)
