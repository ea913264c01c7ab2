#!/usr/bin/env python3
"""The game without --backend, as ./play starts it: it finds no server on the usual port, starts fracas-server with
a data folder beside the player's, and a fresh install with five offline battles reaches a server account there.
The server ends with the game; a second start brings it up again on the same data, and logs in to the same player
with the same coins."""

import os
import shutil
import socket
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import OFFLINE_COINS, Client, player_of, seed_offline_player  # noqa: E402
from game_process import run  # noqa: E402

USUAL_PORT = 5056


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.5):
            return True
    except OSError:
        return False


def until_silent(port, seconds=30):
    deadline = time.monotonic() + seconds
    while answers(port):
        if time.monotonic() > deadline:
            raise AssertionError("the game's own server still answers on %d after the game ended" % port)
        time.sleep(0.2)


def start(work, name, data, clients):
    c = Client(work, name, data, None)
    clients.append(c)
    logged = c.until("account: logged in as ")
    c.until("account: menu data loaded")
    c.quit()
    return logged


def main():
    if answers(USUAL_PORT):
        print("local_server: something already answers on 127.0.0.1:%d, where the game would find its server; "
              "skipped" % USUAL_PORT)
        return 77
    work = tempfile.mkdtemp(prefix="fracas_local_server_")
    clients = []
    try:
        data = os.path.join(work, "player")
        seed_offline_player(data)
        # The offline progress moves to a new account first (its dialog), then the second log-in.
        c = Client(work, "first", data, None)
        clients.append(c)
        c.until("account: offline progress uploaded")
        c.until("account: dialog DIALOG_822")
        c.send("tap btnOk")
        first = c.until("account: logged in as ")
        c.until("account: menu data loaded")
        c.quit()
        if "(DEVICE)" not in first or ", %d coins" % OFFLINE_COINS not in first:
            raise AssertionError("the game's own server holds the offline coins: %s" % first)
        server = data + "-server"
        for kept in ("tls.fingerprint", "backend.db"):
            if not os.path.exists(os.path.join(server, kept)):
                raise AssertionError("the game's server keeps %s beside the player's data: %s" % (
                    kept, sorted(os.listdir(server)) if os.path.isdir(server) else "no folder"))
        until_silent(USUAL_PORT)

        again = start(work, "again", data, clients)
        if player_of(again) != player_of(first) or ", %d coins" % OFFLINE_COINS not in again:
            raise AssertionError("a restart of both keeps the player and the coins: %s, then %s" % (first, again))
        until_silent(USUAL_PORT)
        print("local_server: player %s made on the game's own server, and there again after both restarted"
              % player_of(first))
        shutil.rmtree(work, ignore_errors=True)
        return 0
    except Exception as e:
        traceback.print_exc()
        print("FAILED local_server: %s (in %s)" % (e, work), file=sys.stderr)
        return 1
    finally:
        for c in clients:
            c.kill()


if __name__ == "__main__":
    run(main)
