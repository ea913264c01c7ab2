#!/usr/bin/env python3
"""One online match on a real server on loopback, reached through the real road by three real clients of one
party (logged in, invited, matched by the backend), strict and headless on the wall clock. The master's process is
killed while the match is on; the other two play on to the result and reward screens, and what they logged of the
match agrees on every score."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (MATCH_SECONDS, RoadServer, listen, one_match, online_script, paid, play,  # noqa: E402
                         play_starts_after_loading, plays_on, run_online, shots, until_all)

NAMES = ["Ayla", "Brann", "Corin"]
# Play the master keeps up before it is killed: the match is well under way by then.
MASTER_PLAYS_SECONDS = 20


def master_killed_others_agree(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    players, room = one_match(work, server, NAMES, party=True)
    clients.extend(players)
    starts = until_all(players, "online: room ", 120)
    masters = [c for c in players if starts[c.name].endswith(", master")]
    slots = sorted(starts[c.name].split(", slot ")[1].split(" ")[0] for c in players)
    if len(masters) != 1 or slots != ["0", "1", "2"]:
        raise AssertionError("one master and one slot each: %s" % starts)
    master = masters[0]
    play_starts_after_loading(players)
    script = online_script()
    for c in players:
        play(c, shots(c, script))
    plays_on(master, MASTER_PLAYS_SECONDS)
    master.kill()
    others = [c for c in players if c is not master]
    logged = {c.name: paid(listen(c, "online: paid ", MATCH_SECONDS)) for c in others}
    for c in others:
        c.send("tap btnHome")
        c.until("home: shown, ", 60)
        for shot in ("results.png", "rewards.png"):
            if not os.path.isfile(os.path.join(work, "%s_%s" % (c.name, shot))):
                raise AssertionError("%s shows no %s" % (c.name, shot))
        c.quit()
    first, second = ({k: v for k, v in logged[c.name].items() if k in ("blue", "red", "places")} for c in others)
    if first != second:
        raise AssertionError("the devices disagree on the match: %s" % logged)
    real = [p.split(":") for p in first["places"] if ":player:" in p]
    if len(real) != len(NAMES) or len({p[0] for p in real}) != 1:
        raise AssertionError("the party's three players are team-mates: %s" % first)
    print("online: one match in %s, master %s killed, %s agree: %s" % (room, master.name,
                                                                     [c.name for c in others], first))
    return 0


if __name__ == "__main__":
    run_online("online", master_killed_others_agree)
