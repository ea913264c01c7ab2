#!/usr/bin/env python3
"""Outside accounts end to end: real fracas clients against a real fracas-server on loopback, each signed in to
the games service at the server's local identity provider through the identity file it is given.

1. A new player reaches its server account, and the home screen then signs in to the games service, which links
   the service's account to the player and completes its welcome achievement; a restart logs in to that player.
2. Another device's new player, given the same identity file, signs in to the same service account: the game
   offers the account it belongs to, and Yes loads that player on the second device.
3. A wrong password in the identity file signs nobody in and links nothing.
"""

import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import (identity_client, identity_file, identity_player, player_of, run_test,  # noqa: E402
                            versioned_backend)
from game_process import run  # noqa: E402

SERVICE_EMAIL = "wren@games.example"


def identity_of(work, name, password):
    return identity_file(work, name, "gameService", "wren-games", SERVICE_EMAIL, password)


def query(server, sql, *args):
    with sqlite3.connect(os.path.join(server.data, "backend.db")) as db:
        return db.execute(sql, args).fetchall()


def main():
    def test(work, clients, stops):
        server = versioned_backend(work, stops)
        identity = identity_of(work, "identity.json", "correct horse battery")

        g, data, player = identity_player(work, server, clients, "device-g", identity)
        linked = g.until("account: logged in as ")
        if player_of(linked) != player or "(DEVICE)" in linked:
            raise AssertionError("the games-service log-in links the player in use: %s" % linked)
        g.send("wait 2")
        g.quit()
        links = query(server, "SELECT player_id, email FROM provider_links WHERE provider = 'GY'")
        if links != [(player, SERVICE_EMAIL)]:
            raise AssertionError("the service account is linked to %s: %s" % (player, links))
        welcome = query(server, "SELECT achievement FROM identity_achievements WHERE subject = 'wren-games'")
        if welcome != [("welcome",)]:
            raise AssertionError("the welcome achievement is completed: %s" % welcome)
        again = identity_client(work, "g-restart", data, server, identity)
        clients.append(again)
        if player_of(again.until("account: logged in as ")) != player:
            raise AssertionError("the restart logs in to the linked player")
        again.until("account: menu data loaded")
        again.send("wait 2")
        again.quit()

        h, _, own = identity_player(work, server, clients, "device-h", identity)
        if own == player:
            raise AssertionError("the second device makes a player of its own first")
        h.until("account: dialog DIALOG_003")
        h.send("screenshot %s" % os.path.join(work, "load_service_account.png"))
        h.send("tap btnYes")
        h.until("account: switching to player %s" % player)
        if player_of(h.until("account: logged in as ")) != player:
            raise AssertionError("the second device plays the service account's player")
        h.until("account: menu data loaded")
        h.quit()

        wrong = identity_of(work, "wrong.json", "not the password")
        w, _, _ = identity_player(work, server, clients, "device-w", wrong)
        w.send("wait 3")
        w.quit()
        if query(server, "SELECT player_id FROM provider_links WHERE provider = 'GY'") != [(player,)]:
            raise AssertionError("a wrong password links nothing")
        print("outside accounts: player %s linked to the games service at the local provider, then loaded on a "
              "second device by it; a wrong password signs nobody in" % player)
        return 0

    return run_test("outside_accounts", test)


if __name__ == "__main__":
    run(main)
