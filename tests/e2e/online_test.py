#!/usr/bin/env python3
"""One online match on a real room server on loopback, played by three real game processes of one party
(`--server --ticket --party --party-size`, strict and headless on the wall clock). The master's process is killed
while the match is on; the other two play on to the result and reward screens, and the battles they logged in
their data folders agree on every score."""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import SOURCE, run_online  # noqa: E402

SCRIPT = os.path.join(SOURCE, "tests", "e2e", "online.script")
PLAYERS = ["ayla", "brann", "corin"]
# Play the master keeps up before it is killed: the match is well under way by then.
MASTER_PLAYS_SECONDS = 20


def scores(battle):
    """What every device of one match must agree on."""
    players = [(p["teamId"], p["heroId"], p["isBot"], p["star"], p["kill"], p["die"], p["assist"])
               for p in battle["listPlayers"]]
    return {"blue": battle["totalScoreBlue"], "red": battle["totalScoreRed"], "mode": battle["inGameMode"],
            "players": players}


def master_killed_others_agree(online):
    with open(SCRIPT, encoding="utf-8") as f:
        script = f.read()
    devices = [online.device(user, script, "online-test", len(PLAYERS), ["--seed", str(3 + i)])
               for i, user in enumerate(PLAYERS)]
    starts = {d.user: d.line("online: room ") for d in devices}
    masters = [d for d in devices if starts[d.user].endswith(", master")]
    slots = sorted(starts[d.user].split(", slot ")[1].split(" ")[0] for d in devices)
    if len(masters) != 1 or slots != ["0", "1", "2"]:
        raise AssertionError("one master and one slot each: %s" % starts)
    master = masters[0]
    try:
        master.process.wait(timeout=MASTER_PLAYS_SECONDS)
        raise AssertionError("the master's process ended early:\n%s" % master.stderr())
    except subprocess.TimeoutExpired:
        master.process.send_signal(signal.SIGKILL)
    others = [d for d in devices if d is not master]
    for d in others:
        d.finish()
        for shot in ("results.png", "rewards.png"):
            d.shot(shot)
    logged = {d.user: scores(d.last_battle()) for d in others}
    first, second = (logged[d.user] for d in others)
    if first != second:
        raise AssertionError("the devices disagree on the match: %s" % logged)
    real = [p for p in first["players"] if not p[2]]
    if len(real) != len(PLAYERS) or len({p[0] for p in real}) != 1:
        raise AssertionError("the party's three players are team-mates: %s" % first)
    return "one match, master %s killed, %s agree: %s" % (master.user, [d.user for d in others], first)


if __name__ == "__main__":
    run_online("online", master_killed_others_agree)
