#!/usr/bin/env python3
"""A party that ends for one of its members takes that member home, on real clients and a real server:

1. Ayla invites Brann, who joins and opens the skill chooser over his lobby; Ayla removes him from his place.
   Brann hears that he was removed, and the chooser and the lobby close onto his home screen; Ayla's lobby shows
   her alone, and Brann's home takes his next battle into a party of his own.
2. Brann, alone in his lobby, loses his link to the backend for a moment (its connection is cut); the link comes
   back, but the backend took him out of his party meanwhile, so his next invitation is refused for want of a
   party (-2): he hears the unknown-error notice and his lobby closes onto the home screen.
Screenshots of Brann's home after each are left in the test's folder."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (RoadServer, invite, lobby_line, members, open_lobby, players, run_online,  # noqa: E402
                         send_invitation)


def closed_home(c, notice, button):
    """The client's notice, then its lobby gone onto the home screen (its `button` no longer shown)."""
    c.until("party: notice " + notice)
    c.until("party: home")
    c.send("wait-gone %s 5" % button)
    c.send("wait 0.5")


def drawn(path, seconds=30):
    """Waits until the client has written the screenshot at `path`."""
    deadline = time.monotonic() + seconds
    while not os.path.isfile(path):
        if time.monotonic() > deadline:
            raise AssertionError("no %s" % path)
        time.sleep(0.2)


def kicked_goes_home(a, b):
    open_lobby(a, "Ayla")
    invite(a, b, "Ayla", "Brann")
    b.tap("skill1")
    b.send("wait-for btnCloseSkills 30")
    b.send("wait 0.6")
    # Brann's chooser is up (its picture taken) before Ayla removes him.
    drawn(b.shot("member_chooser"))
    a.tap("btnKick")
    closed_home(b, "PARTY_KICKED", "btnReady")
    b.send("wait-gone btnCloseSkills 5")
    drawn(b.shot("kicked_home"))
    alone = members(lobby_line(a, "Ayla:", "waiting"))
    while "Brann" in alone:
        alone = members(lobby_line(a, "Ayla:", "waiting"))
    # Home again, the battle button makes a party of Brann's own.
    open_lobby(b, "Brann")
    return "Brann, removed over his skill chooser, was told and went home; his next lobby is his own"


def backend_links(port):
    """The local ports of the connections the clients hold to the backend."""
    listed = subprocess.run(["ss", "-tnH", "state", "established", "dport", "=", ":%d" % port],
                            capture_output=True, text=True, check=True).stdout
    return set(re.findall(r"127\.0\.0\.1:(\d+)\s+127\.0\.0\.1:%d" % port, listed))


def lost_party_goes_home(server, b):
    mark = len(b.seen)
    before = backend_links(server.backend_port)
    if not before:
        raise AssertionError("no client holds a connection to the backend")
    # Every client's connection to the backend is cut at once, as a network that drops for a moment would.
    subprocess.run(["ss", "-K", "dst", "127.0.0.1", "dport", "=", ":%d" % server.backend_port], capture_output=True,
                   check=True)
    # The links come back on connections of their own, their sessions resumed.
    deadline = time.monotonic() + 20
    while backend_links(server.backend_port) & before or len(backend_links(server.backend_port)) < len(before):
        if time.monotonic() > deadline:
            raise AssertionError("the links to the backend were not cut and made again")
        b.send("wait 0.2")
        time.sleep(0.25)
    b.send("wait 1")
    if any(line.startswith("party: home") for line in b.seen[mark:]):
        raise AssertionError("Brann went home before the backend said anything of his party")
    send_invitation(b, b.other)
    closed_home(b, "PARTY_ERROR_UNKNOWN", "btnFind")
    drawn(b.shot("lost_party_home"))
    return "Brann's party, lost with his link, refused his invitation (-2), and he went home"


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    clients.extend(players(work, server, ["Ayla", "Brann"]))
    a, b = clients
    b.other = a
    said = [kicked_goes_home(a, b), lost_party_goes_home(server, b)]
    print("party_kick: " + "; ".join(said))
    return 0


if __name__ == "__main__":
    run_online("party_kick", test)
