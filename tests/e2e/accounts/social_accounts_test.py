#!/usr/bin/env python3
"""Social accounts end to end: real fracas clients against a real fracas-server on loopback, each signed in to
the social network at the server's local identity provider through the identity file it is given, from the
settings' social switch.

1. A new player's home screen reads its social data from the server (no friends, no guild), and the player turns
   the switch on: the social account is linked to that player, and a restart logs in to the same player.
2. Another device's new player, given the same identity file, turns it on: the game says the account is linked
   to another player, and Yes moves the link to this one; turning the switch off then unlinks it on the server.
3. A wrong password in the identity file signs nobody in and links nothing; the switch stays off.
"""

import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import (Client, identity_file, identity_player, player_of, run_test,  # noqa: E402
                            versioned_backend)
from game_process import run  # noqa: E402

SOCIAL_EMAIL = "wren@social.example"


def identity_of(work, name, password):
    return identity_file(work, name, "social", "wren-social", SOCIAL_EMAIL, password)


def new_player(work, server, clients, name, identity):
    """A new player by `identity` (see identity_player) whose home screen reads its social data from the server:
    the client, on the menu, its data folder and its player."""
    c, data, player = identity_player(work, server, clients, name, identity)
    social = c.until("account: social data, ")
    if social != "account: social data, 0 friends, guild none":
        raise AssertionError("the home screen reads the new player's social data from the server: %s" % social)
    return c, data, player


def open_settings(client):
    for command in ("wait-gone sliderLoading 30", "wait-for btnSetting 30", "tap btnSetting",
                    "wait-for social/toggle", "wait 0.5"):
        client.send(command)


def flip_social(client):
    """Taps the social switch; what the settings said of the account."""
    client.send("tap social/toggle")
    return client.until("home: social account ")


def social_links(server):
    with sqlite3.connect(os.path.join(server.data, "backend.db")) as db:
        return db.execute("SELECT player_id, email FROM provider_links WHERE provider = 'FB'").fetchall()


def main():
    def test(work, clients, stops):
        server = versioned_backend(work, stops)
        identity = identity_of(work, "identity.json", "correct horse battery")

        s, data, player = new_player(work, server, clients, "device-s", identity)
        open_settings(s)
        said = flip_social(s)
        if said != "home: social account linked":
            raise AssertionError("the social sign-in links the player in use: %s" % said)
        if social_links(server) != [(player, SOCIAL_EMAIL)]:
            raise AssertionError("the social account is linked to %s: %s" % (player, social_links(server)))
        s.send("screenshot %s" % os.path.join(work, "settings_social_linked.png"))
        s.send("wait 1")
        s.quit()

        again = Client(work, "s-restart", data, server, extra=("--identity", identity))
        again.pace = 0.2
        clients.append(again)
        relogged = again.until("account: logged in as ")
        if player_of(relogged) != player:
            raise AssertionError("the restart logs in to the same player: %s" % relogged)
        again.until("account: menu data loaded")
        again.quit()

        t, _, own = new_player(work, server, clients, "device-t", identity)
        if own == player:
            raise AssertionError("the second device makes a player of its own first")
        open_settings(t)
        t.send("tap social/toggle")
        t.until("account: dialog DIALOG_830")
        t.send("screenshot %s" % os.path.join(work, "social_linked_elsewhere.png"))
        t.send("tap btnYes")
        said = t.until("home: social account ")
        if said != "home: social account linked":
            raise AssertionError("Yes moves the social account here: %s" % said)
        if player_of(t.until("account: logged in as ")) != own:
            raise AssertionError("the second device loads its own player again, now linked")
        t.until("account: menu data loaded")
        if social_links(server) != [(own, SOCIAL_EMAIL)]:
            raise AssertionError("the link moved to %s: %s" % (own, social_links(server)))
        # The settings stay open through the log-in again, the switch on.
        t.send("wait-for social/toggle 10")
        t.send("screenshot %s" % os.path.join(work, "settings_social_moved.png"))
        said = flip_social(t)
        if said != "home: social account unlinked":
            raise AssertionError("the switch turned off unlinks the account: %s" % said)
        if social_links(server):
            raise AssertionError("the unlink is stored: %s" % social_links(server))
        t.quit()

        wrong = identity_of(work, "wrong.json", "not the password")
        w, _, stranger = new_player(work, server, clients, "device-w", wrong)
        open_settings(w)
        said = flip_social(w)
        if said != "home: social account not linked":
            raise AssertionError("a wrong password signs nobody in: %s" % said)
        w.send("wait 1")
        w.quit()
        if social_links(server):
            raise AssertionError("a wrong password links nothing: %s" % social_links(server))
        print("social accounts: player %s linked at the local provider, the link moved to player %s on a second "
              "device and unlinked there; a wrong password (player %s) signs nobody in" % (player, own, stranger))
        return 0

    return run_test("social_accounts", test)


if __name__ == "__main__":
    run(main)
