#!/usr/bin/env python3
"""The matchmaking queue of two backend nodes on one PostgreSQL 15 (started from Debian's packages in the test's
folder as an unprivileged user): two fracas-server processes share the database and the signing keys, each with a
relay of its own. Ayla and Corin log in to the first node, Brann to the second; each a party of one, they find a
battle of team star at once, and the nodes' rounds, which take the queue's rows with FOR UPDATE SKIP LOCKED, form
one match of the three with bots in the free places wherever each of them queued. Every client sets out for the
room of that match on the relay it was placed on and prints the same match configuration. Real clients, strict,
headless and scripted; skipped (77) where PostgreSQL 15 is not installed."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import SERVER, Server  # noqa: E402
from home_test import Postgres, postgres_available  # noqa: E402
from online_road import home, log_in, open_lobby, run_online, team_star_of_three  # noqa: E402

# What nodes must share for each other's tokens and tickets: the signing key and the pinned certificate.
SHARED_KEYS = ("ticket_secret.key", "ticket_public.key", "tls.crt", "tls.key", "tls.fingerprint")


class Node(Server):
    """A backend node (with its relay) on the shared database, in the folder `name` of the test."""

    def __init__(self, work, name, database, keys_from=None):
        self.database = database
        if keys_from:
            folder = os.path.join(work, name)
            os.makedirs(folder, mode=0o700)
            for key in SHARED_KEYS:
                shutil.copy2(os.path.join(keys_from.data, key), os.path.join(folder, key))
        Server.__init__(self, work, ["--database", database], name)

    def command(self, *args):
        return subprocess.run([SERVER, *args, "--data", self.data, "--database", self.database],
                              capture_output=True, text=True, check=True, timeout=30).stdout.strip()


def one_match_over_two_nodes(work, clients, stops):
    if not postgres_available():
        print("skipped: PostgreSQL 15 is not installed")
        return 77
    pg = Postgres(work)
    stops.append(pg.stop)
    first = Node(work, "node-a", pg.uri())
    stops.append(first.stop)
    second = Node(work, "node-b", pg.uri(), keys_from=first)
    stops.append(second.stop)
    first.command("versions", "1000")
    # A loaded machine answers a loopback ping slowly; the game's own acceptance would take it for no region.
    first.command("config", "set", "pingAccept", "1000")
    on = {"Ayla": first, "Brann": second, "Corin": first}
    clients.extend(log_in(work, server, name) for name, server in on.items())
    for c, name in zip(clients, on):
        home(c)
        open_lobby(c, name)
    room, configs = team_star_of_three(clients)
    for c in clients:
        c.quit()
    clients.clear()
    print("queue_two_nodes: one match of players queued on two nodes, room %s: %s"
          % (room, configs["ayla"].split(" ", 2)[2]))
    return 0


if __name__ == "__main__":
    run_online("queue_two_nodes", one_match_over_two_nodes)
