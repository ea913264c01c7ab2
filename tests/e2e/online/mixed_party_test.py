#!/usr/bin/env python3
"""A party of two and a player alone in one match, end to end: three real fracas clients, each on a data folder of
its own, strict and headless on the wall clock, against one real fracas-server on SQLite on loopback.

Ayla invites Brann and he readies; Cera stays a party of one. Ayla and Cera find a team star battle at once: the
backend takes both parties into one match (the free places go to bots), every client prints the same match, room
and configuration, and the match plays out to its result and reward screens. The server's own record of the match
puts Ayla and Brann on one side and Cera on the other, as the game places parties (the larger first, each whole);
each player is paid once, by the verified result: one payment and one paid battle end in the server's log for each,
the trophies and the battle count in the store moved by that payment alone, and what each client was told is what
the server paid.
"""

import json
import os
import re
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (MATCH_SECONDS, RoadServer, invite, listen, lobby_line, open_lobby, paid,  # noqa: E402
                         players, run_online, until_all, verified_results)
from party_test import PLAY  # noqa: E402

NAMES = ["Ayla", "Brann", "Cera"]


def store(server, query, args=()):
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        return db.execute(query, args).fetchall()


def balances(server, ids):
    """{player: (trophies, battles, battle keys)} as the server's store holds them."""
    marks = ",".join("?" * len(ids))
    return {row[0]: row[1:] for row in store(server, "SELECT player_id, total_trophie, battles, battle_key FROM "
                                             "player_profiles WHERE player_id IN (%s)" % marks, ids)}


def party_of_two_and_one(a, b, c):
    """Ayla's party of Ayla and Brann, ready, and Cera alone, each in a lobby."""
    open_lobby(a, "Ayla")
    invite(a, b, "Ayla", "Brann")
    b.tap("btnReady")
    lobby_line(a, "Brann:", ":ready")
    open_lobby(c, "Cera")


def one_match_of_both(clients, hosts):
    """Both hosts find a battle: one match of the three, the same on every client. Answers its room."""
    for h in hosts:
        h.send("wait-for btnFind 30")
        h.send("tap btnFind")
    found = until_all(clients, "party: match ", 60)
    if len(set(found.values())) != 1 or ", 3 players, room " not in found["ayla"]:
        raise AssertionError("the party of two and the single are not in one match of three: %s" % found)
    room = found["ayla"].split(" room ")[1]
    started = until_all(clients, "online: room ", 120)
    if any(not line.startswith("online: room %s, slot " % room) for line in started.values()):
        raise AssertionError("the clients set out for other rooms than %s: %s" % (room, started))
    configs = until_all(clients, "online: configuration ", 120)
    if len(set(configs.values())) != 1 or "3 players and 3 bots" not in configs["ayla"]:
        raise AssertionError("one configuration of three players and three bots: %s" % configs)
    return room


def play_out(work, clients):
    """Each plays the match to its end and goes home from the rewards; answers what each was told it was paid."""
    # A hero held against a wall is taken for an idle player: its warning is answered on the way to the results.
    script = [line + " tapping btnOk" if line.startswith("wait-for btnNext") else line for line in PLAY]
    for x in clients:
        for line in script + ["wait 1.5", "screenshot " + os.path.join(work, "%s_results.png" % x.name),
                              "tap btnNext", "wait-for btnHome 30 tapping btnOk", "wait 0.5",
                              "screenshot " + os.path.join(work, "%s_rewards.png" % x.name), "tap btnHome"]:
            x.send(line)
    told = {x.player: paid(listen(x, "online: paid ", MATCH_SECONDS)) for x in clients}
    for x in clients:
        x.until("home: shown, ", 60)
    return told


def sides(server, room):
    """{player: team} of the verified match of `room`."""
    return dict(store(server, "SELECT player_id, team FROM verified_players WHERE room = ?", (room,)))


def paid_once(work, server, room, ids, before, told):
    """Each player has one payment of the room, logged once, and the store moved by exactly it."""
    payments = store(server, "SELECT player_id, reply FROM battle_payments WHERE room = ?", (room,))
    counted = {p: [json.loads(reply) for player, reply in payments if player == p] for p in ids}
    with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
        log = f.read()
    after = balances(server, ids)
    for p in ids:
        if len(counted[p]) != 1:
            raise AssertionError("%s has %d payments of %s: %s" % (p, len(counted[p]), room, payments))
        logged = re.findall(r"battle end of player %s for %s: verified " % (re.escape(p), re.escape(room)), log)
        if len(logged) != 1:
            raise AssertionError("the server paid %s's battle end %d times" % (p, len(logged)))
        payment = counted[p][0]
        trophies = payment.get("trophieChange", 0)
        if trophies != told[p]["trophies"]:
            raise AssertionError("%s was told %d trophies and paid %d" % (p, told[p]["trophies"], trophies))
        keys = payment.get("battleKey", 0) + payment.get("levelUpBattleKey", 0)
        (had, battles, had_keys), (has, now, has_keys) = before[p], after[p]
        if (has, now, has_keys) != (max(0, had + trophies), battles + 1, had_keys + keys):
            raise AssertionError("%s had %s (trophies, battles, keys), was paid %s once and has %s" % (
                p, before[p], payment, after[p]))
    return after


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    clients.extend(players(work, server, NAMES))
    a, b, c = clients
    ids = [x.player for x in clients]
    party_of_two_and_one(a, b, c)
    before = balances(server, ids)
    room = one_match_of_both(clients, [a, c])
    told = play_out(work, clients)
    results = verified_results(os.path.join(work, "server.txt"), room)
    team = sides(server, room)
    if team.get(a.player) is None or team.get(a.player) != team.get(b.player) or team.get(c.player) == team[a.player]:
        raise AssertionError("the party of two plays together, the single on the other side: %s" % team)
    for x in clients:
        if told[x.player]["result"] != results.get(x.player) or told[x.player]["logged"] != results[x.player]:
            raise AssertionError("%s was told %s; the server verified %s" % (x.name, told[x.player], results))
    after = paid_once(work, server, room, ids, before, told)
    for x in clients:
        x.quit()
    clients.clear()
    # Nothing the clients did on their way out pays or takes again.
    if balances(server, ids) != after:
        raise AssertionError("the balances moved after the match was paid: %s, then %s" % (after,
                                                                                         balances(server, ids)))
    print("mixed_party: room %s, sides %s, verified %s, trophies %s" % (
        room, {x.name: team[x.player] for x in (a, b, c)}, {x.name: results[x.player] for x in (a, b, c)},
        {x.name: "%d->%d" % (before[x.player][0], after[x.player][0]) for x in (a, b, c)}))
    return 0


if __name__ == "__main__":
    run_online("mixed_party", test)
