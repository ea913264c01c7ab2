#!/usr/bin/env python3
"""A device that holds other tables than the match plays leaves the match with the reason, end to end: Ayla and
Brann log in to a real fracas-server on loopback, both on the tables they ship with. The server then serves a
changed hero table; Brann starts again twice (the tables a start fetches are the game's from the next start on),
Ayla does not. Ayla invites Brann and finds a battle: the relay starts the match on its master's configuration,
and whichever of the two holds other tables than that configuration gives the start up with its dialog, saying
which tables each side holds. The dialog is left as a screenshot in the test's folder."""

import os
import queue
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import server_command  # noqa: E402
from online_road import (RoadServer, home, invite, listen, lobby_line, log_in, open_lobby, play, players,  # noqa: E402
                         run_online, shot_taken, shots, until_all)
from player_data_test import changed_hero_table, tables_version  # noqa: E402

REFUSED = """wait-for canvasOkButton 180
wait 0.6
screenshot refused.png
"""


def first_to_say(clients, prefix, seconds):
    """(client, line) of the first client to print a line starting with `prefix`, all of them kept running."""
    deadline = time.monotonic() + seconds
    asked = 0.0
    while time.monotonic() < deadline:
        if time.monotonic() - asked >= 0.25:
            for c in clients:
                c.send("wait 0.2")
            asked = time.monotonic()
        for c in clients:
            try:
                line = c.lines.get(timeout=0.02)
            except queue.Empty:
                continue
            if line is None:
                raise AssertionError("%s ended before anyone said %r:\n%s" % (c.name, prefix, c.tail()))
            c.seen.append(line)
            if line.startswith(prefix):
                return c, line
    raise AssertionError("nobody said %r: %s" % (prefix, {c.name: c.seen[-5:] for c in clients}))


def logged(c):
    with open(os.path.join(c.data, "fracas.log"), encoding="utf-8", errors="replace") as f:
        return f.read()


def holding_other_tables_leaves_the_match(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    clients.extend(players(work, server, ["Ayla", "Brann"]))
    ayla, brann = clients
    shipped = tables_version(server)
    server_command(server, "config", "table", "hero_stats.json", changed_hero_table(work))
    served = tables_version(server)
    if served == shipped:
        raise AssertionError("a changed table gives the server's tables a new version: %d" % served)
    # Brann's first start after the change fetches the tables, the second plays them.
    for run in ("brann-fetches", "brann-holds"):
        brann.quit()
        clients.remove(brann)
        brann = log_in(work, server, "Brann", run=run)
        clients.append(brann)
        home(brann)
    if "matches play the tables of version %d" % served not in logged(brann):
        raise AssertionError("Brann does not hold the served tables of version %d" % served)
    open_lobby(ayla, "Ayla")
    invite(ayla, brann, "Ayla", "Brann")
    brann.tap("btnReady")
    lobby_line(ayla, "Brann:", ":ready")
    ayla.send("wait-for btnFind 30")
    ayla.send("tap btnFind")
    rooms = {line.split(" room ")[1] for line in until_all(clients, "party: match ", 60).values()}
    if len(rooms) != 1:
        raise AssertionError("the two are not in one match: %s" % rooms)
    starts = until_all(clients, "online: in room", 120)
    device, said = first_to_say(clients, "online: the match could not be started", 90)
    play(device, shots(device, REFUSED))
    found = re.search(r"the match plays the tables of version (\d+), this game holds those of version (\d+)", said)
    if not found or {int(found.group(1)), int(found.group(2))} != {shipped, served}:
        raise AssertionError("the refusal names both sides' tables (%d and %d): %s" % (shipped, served, said))
    if "playing on local data" in said:
        raise AssertionError("the refused start went on without its dialog: %s" % said)
    shot_taken(device, "refused.png", 60)
    print("tables_mismatch: in room %s, %s (%s) refused: %s" % (rooms.pop(), device.name, starts[device.name], said))
    return 0


if __name__ == "__main__":
    run_online("tables_mismatch", holding_other_tables_leaves_the_match)
