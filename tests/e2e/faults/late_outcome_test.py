#!/usr/bin/env python3
"""A verifier running late under load still pays the match: the test's server reports each verified outcome 15 s
after it knows it (its fault setting), well past the moment the players' battle ends come. Two real clients of one
party play an online team star match on loopback; both battle ends are held for the outcome. Ayla waits on the
results and is answered with the verified reward as the outcome lands; Brann quits as soon as his report is held,
and finds the same pay after a restart. Each is paid once: one payment a player in the server's log, a second
"BattleEndNew2" pays nothing, and the trophies shown after a restart are those of the one payment."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (MATCH_SECONDS, RoadServer, forged_report, logged_line, one_match,  # noqa: E402
                         online_script, paid, pays_something, play, run_online, shot_taken, shots,
                         trophies_after_restart, trophies_of, verified_results)

NAMES = ["Ayla", "Brann"]
LATE_MS = 15000


def late_outcome_paid_once(work, clients, stops):
    server = RoadServer(work, ["--verify-report-delay-ms", str(LATE_MS)])
    stops.append(server.stop)
    log = os.path.join(work, "server.txt")
    players, room = one_match(work, server, NAMES, party=True)
    clients.extend(players)
    ayla, brann = players
    script = online_script()
    play(ayla, shots(ayla, script))
    # Brann plays to the match's end, and goes once his report is held.
    play(brann, script.split("let-go W", 1)[0])
    before = {c.player: trophies_of(c.logged) for c in players}
    held = {}
    for c in players:
        logged_line(log, r"battle end of player %s for room %s held until the match's verified outcome"
                    % (re.escape(c.player), re.escape(room)), MATCH_SECONDS)
        held[c.player] = time.monotonic()
    brann.quit()
    clients.remove(brann)

    # The script is played out by now: the client runs on, on the rewards screen, until the answer comes.
    told = paid(ayla.until("online: paid ", 120))
    waited = time.monotonic() - held[ayla.player]
    ayla.send("wait 1")
    ayla.send("screenshot %s_paid.png" % os.path.join(work, ayla.name))
    shot_taken(ayla, "paid.png")
    results = verified_results(log, room)
    if told["result"] != results.get(ayla.player):
        raise AssertionError("Ayla was paid a %d; the server verified %s" % (told["result"], results))
    if waited < LATE_MS / 1000 - 3:
        raise AssertionError("Ayla was answered %.1f s after her report was held, before the outcome could land"
                             % waited)
    ayla.send("tap btnHome")
    ayla.until("home: shown, ", 60)
    ayla.quit()
    clients.clear()

    # One payment each, whichever way it reached the player.
    with open(log, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for c in players:
        payments = re.findall(r"battle end of player %s for %s: verified " % (re.escape(c.player), re.escape(room)),
                              text)
        if len(payments) != 1:
            raise AssertionError("%s was paid %d times for the match" % (c.name, len(payments)))
    shown = trophies_after_restart(work, server, clients, NAMES)
    # One team of two against bots: both places are paid alike.
    for player in before:
        if shown[player] != max(0, before[player] + told["trophies"]):
            raise AssertionError("%s had %d trophies, the team was paid %d and it shows %d after a restart" % (
                player, before[player], told["trophies"], shown[player]))
    for name in NAMES:
        _, again = forged_report(work, server, name, room, told["result"])
        if pays_something(again):
            raise AssertionError("a second battle end of %s paid: %s" % (name, again))
    print("late_outcome: room %s verified %s, each outcome reported %d ms late; Ayla answered %.1f s after her "
          "report was held, paid a %d with %d trophies; Brann, gone, shows %d -> %d after a restart; second reports "
          "paid nothing" % (room, results, LATE_MS, waited, told["result"], told["trophies"], before[brann.player],
                            shown[brann.player]))
    return 0


if __name__ == "__main__":
    run_online("late_outcome", late_outcome_paid_once)
