#!/usr/bin/env python3
"""A match's result is the server's: three real clients of one party (logged in, one inviting the others, matched
by the backend) play an online team star match to its results on a relay apart of region asia, where the backend
placed it (it lists both relays, its own and the node apart, to clients). The node re-simulates the match from its
own record and stores the outcome in the backend's store, which pays each battle end by it: every client is told
the trophies of its verified place, a restart shows the server's trophies, a second "BattleEndNew2" for the
match, even claiming the other result, pays nothing, and the node closes the room once its players have gone. A
win reported for a match no server placed, which these players with their battles and a relay up never play,
pays nothing either."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (MATCH_SECONDS, forged_report, listen, logged_line, node_apart, one_match,  # noqa: E402
                         online_script, paid, pays_something, placed_on, play, run_online, shots,
                         trophies_after_restart, trophies_of, verified_results)

NAMES = ["Ayla", "Brann", "Corin"]


def paid_by_place_and_once(work, clients, stops):
    server, node = node_apart(work, stops)
    players, room = one_match(work, server, NAMES, party=True)
    clients.extend(players)
    placed_on(work, room, node)
    script = online_script()
    for c in players:
        play(c, shots(c, script))
    before = {c.player: trophies_of(c.logged) for c in players}
    told = {c.player: paid(listen(c, "online: paid ", MATCH_SECONDS)) for c in players}
    results = verified_results(node.log_path, room)
    for c in players:
        c.send("tap btnHome")
        c.until("home: shown, ", 60)
        c.quit()
    clients.clear()
    # Its players gone, the ended match's room closes at once and says so.
    closed = logged_line(node.log_path, r"room %s closed: match ended at tick \d+ \(\d+:\d+\), result reported"
                         % re.escape(room), 30)
    for player, got in told.items():
        if got["result"] != results.get(player) or got["logged"] != got["result"]:
            raise AssertionError("%s saw %s and was paid %s; the server verified %s" % (player, got["logged"],
                                                                                       got["result"], results))
    # One team of three against bots: each place is paid the trophies of its result, alike for the team.
    if len({(t["result"], t["trophies"]) for t in told.values()}) != 1:
        raise AssertionError("the team's places were paid apart: %s" % told)

    shown = trophies_after_restart(work, server, clients, NAMES)
    for player, got in told.items():
        if shown[player] != max(0, before[player] + got["trophies"]):
            raise AssertionError("%s had %d trophies, was paid %d and shows %d after a restart" % (
                player, before[player], got["trophies"], shown[player]))

    claimed = -1 if next(iter(told.values()))["result"] == 1 else 1  # the other result
    _, again = forged_report(work, server, NAMES[0], room, claimed)
    if pays_something(again):
        raise AssertionError("a second battle end paid: %s" % again)
    # A win of a match no server placed, from a player past the newcomer's bot matches with relays up: nothing.
    player, made_up = forged_report(work, server, NAMES[1], None, 1, in_battle=True)
    if pays_something(made_up):
        raise AssertionError("a match no server placed paid %s" % made_up)
    refused = logged_line(os.path.join(work, "server.txt"), r"battle end of player %s for %s-\d+, a match no server "
                          r"saw: .*plays every match through the server" % (re.escape(player), re.escape(player)), 30)
    print("verified_result: room %s verified %s; paid %s; shown after a restart %s; a second report claiming %d "
          "paid nothing; the node said: %s; a made-up match: %s" % (
              room, results, {p: (t["result"], t["trophies"]) for p, t in told.items()}, shown, claimed,
              closed.split(" closed: ", 1)[1], refused.split(": ", 1)[-1]))
    return 0


if __name__ == "__main__":
    run_online("verified_result", paid_by_place_and_once)
