#!/usr/bin/env python3
"""The region of a match is the one its party measured best: the backend's own relay serves region eu behind a
slow link (150 ms each way on loopback), a relay apart serves asia, and the backend lists both to clients. A party
of one waits in the home screen until its client has measured both regions, opens its lobby (the party keeps the
pings it opens with) and finds a battle: its search carries asia as the nearer, and the backend places the match
on the relay of asia."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import RealtimeNode, SlowLink  # noqa: E402
from online_road import RoadServer, find_battle, home, listed, log_in, open_lobby, placed_on, run_online  # noqa: E402

EU, ASIA = 0, 2
DELAY = 0.15  # wide enough that a loaded machine's slow frames never make the near region read slower


def nearest_region_chosen(work, clients, stops):
    link = SlowLink(DELAY)
    stops.append(link.stop)
    server = RoadServer(work, ["--region", "eu", "--public-port", str(link.port)])
    stops.append(server.stop)
    link.forward_to(server.port)
    node = RealtimeNode(work, server, "asia")
    stops.append(node.stop)
    listed(server, node)

    c = log_in(work, server, "Ayla")
    clients.append(c)
    home(c)
    answers = {}

    def heard(line):
        found = re.match(r"online: region (\w+) answers in (\d+) ms", line)
        if found:
            answers[found.group(1)] = int(found.group(2))

    for line in c.seen:
        heard(line)
    while len(answers) < 2:
        heard(c.until("online: region ", 60))
    if answers["eu"] < 2 * DELAY * 1000 or answers["asia"] >= answers["eu"]:
        raise AssertionError("the slow link does not show in the pings: %s" % answers)
    open_lobby(c, "Ayla")
    room = find_battle([c], [c])
    searching = next(line for line in c.seen if line.startswith("party: searching "))
    pings = {int(r): int(ms) for r, ms in re.findall(r" (\d+):(\d+)ms", searching)}
    if pings.get(ASIA, 1000) >= pings.get(EU, 1000):
        raise AssertionError("the party does not search with asia nearer: %s" % searching)
    placed_on(work, room, node)
    with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
        formed = next(line.rstrip() for line in f if "players in %s," % room in line)
    if ", region %d on " % ASIA not in formed:
        raise AssertionError("the match is not in asia: %s" % formed)
    c.until("online: in room", 60)
    print("regions: measured %s; searched with %s; %s" % (answers, pings, formed.split("] ")[-1]))
    return 0


if __name__ == "__main__":
    run_online("regions", nearest_region_chosen)
