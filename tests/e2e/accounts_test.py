#!/usr/bin/env python3
"""Accounts end to end: real fracas clients, each with a data folder of its own, against a real fracas-server on
loopback, strict and headless on the wall clock, driven line by line through their script input.

1. A fresh install whose offline file holds five local battles reaches a server account that holds its offline
   coins (the device login, the upload, the dialog, the second login); a restart logs in silently to the same
   player.
2. The same account logged in from a second data folder (a copy of the first install) ends the first session,
   which shows its dialog; its Yes resets the client, which logs in again over the same connection and so ends
   the second's session in turn.
3. A player who logged out starts on the login screen, whose guest button starts over as a new player.
4. A server in maintenance shows its dialog; a client version the server does not list stops at the version
   panel; a banned player sees the ban dialog.
"""

import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from account_client import (Client, OFFLINE_COINS, player_of, run_test, seed_offline_player,  # noqa: E402
                            server_command)
from game_process import Server, run  # noqa: E402

def new_player_road(work, server, clients):
    data = os.path.join(work, "device-a")
    seed_offline_player(data)
    a = Client(work, "a-first", data, server)
    clients.append(a)
    a.until("account: offline progress uploaded")
    a.until("account: dialog DIALOG_822")
    a.send("tap btnOk")
    logged = a.until("account: logged in as ")
    if "(DEVICE)" not in logged or ", %d coins" % OFFLINE_COINS not in logged:
        raise AssertionError("the device account holds the offline coins: %s" % logged)
    a.until("account: menu data loaded")
    a.send("screenshot %s" % os.path.join(work, "logged_in.png"))
    a.quit()
    player = player_of(logged)

    again = Client(work, "a-restart", data, server)
    clients.append(again)
    relogged = again.until("account: logged in as ")
    if player_of(relogged) != player:
        raise AssertionError("the restart logs in to the same player: %s, then %s" % (logged, relogged))
    for line in again.seen:
        if line.startswith("account: dialog"):
            raise AssertionError("the restart asked something: %s" % line)
    again.until("account: menu data loaded")
    again.quit()
    return data, player


def second_folder(work, server, clients, data, player):
    first = Client(work, "a-first-session", data, server)
    clients.append(first)
    first.until("account: menu data loaded")
    copy = os.path.join(work, "device-a-copy")
    shutil.copytree(data, copy)
    second = Client(work, "a-copy", copy, server)
    clients.append(second)
    if player_of(second.until("account: logged in as ")) != player:
        raise AssertionError("the copy logs in as the same player")
    first.until("account: the session ended")
    first.until("account: dialog DIALOG_823")
    first.send("screenshot %s" % os.path.join(work, "session_ended.png"))
    first.send("tap btnYes")
    if player_of(first.until("account: logged in as ")) != player:
        raise AssertionError("the reset logs in again as the same player")
    second.until("account: the session ended")
    first.quit()
    second.quit()


def login_scene(work, server, clients):
    data = os.path.join(work, "device-b")
    os.makedirs(data)
    saved = {"record": "UserAccountSaveModel", "data": {"accountUserSaves": [
        {"userId": "someone", "userName": "", "pwd": "", "email": "", "type": 2, "status": 1, "lastTime": 5}]}}
    with open(os.path.join(data, "userAccount.dat"), "w", encoding="utf-8") as f:
        json.dump(saved, f)
    c = Client(work, "b-logged-out", data, server)
    clients.append(c)
    c.until("account: the login screen")
    c.send("wait-gone sliderLoading 30")
    c.send("screenshot %s" % os.path.join(work, "login_screen.png"))
    c.send("tap btnGuest")
    c.send("wait 2")
    c.quit()
    with open(os.path.join(data, "playerDataFake.dat"), encoding="utf-8") as f:
        offline = json.load(f)["data"]
    if offline.get("stepTutorial") != 1:
        raise AssertionError("a guest without a device account starts as a new player: %s" % offline)


def gates(work, server, clients, data, player):
    """Maintenance, an unlisted version and a ban, each on a restart of the same device."""
    server_command(server, "maintenance", "30")
    c = Client(work, "a-maintenance", data, server)
    clients.append(c)
    c.until("account: maintenance until ")
    c.until("account: dialog DIALOG_005")
    c.send("screenshot %s" % os.path.join(work, "maintenance.png"))
    c.quit()
    server_command(server, "maintenance", "0")

    server_command(server, "versions", "999")
    c = Client(work, "a-version", data, server)
    clients.append(c)
    c.until("account: version 1000 is not listed")
    c.send("screenshot %s" % os.path.join(work, "new_version.png"))
    c.quit()
    server_command(server, "versions", "1000")

    server_command(server, "ban", player, "--days", "1", "--reason", "test")
    c = Client(work, "a-banned", data, server)
    clients.append(c)
    c.until("account: dialog DIALOG_410")
    c.send("screenshot %s" % os.path.join(work, "banned.png"))
    c.send("tap btnOk")
    code = c.process.wait(timeout=60)
    if code != 0:
        raise AssertionError("OK of the ban dialog quits cleanly, not with %d:\n%s" % (code, c.tail()))
    server_command(server, "unban", player)


def main():
    def test(work, clients, stops):
        server = Server(work)
        stops.append(server.stop)
        if server.backend_port is None:
            raise AssertionError("the server serves no backend")
        server_command(server, "versions", "1000")
        data, player = new_player_road(work, server, clients)
        second_folder(work, server, clients, data, player)
        login_scene(work, server, clients)
        gates(work, server, clients, data, player)
        print("accounts: player %s made from the offline file, logged in again, its session ended by a second "
              "install and taken back; a logged-out player's login screen; maintenance, version and ban" % player)
        return 0

    return run_test("accounts", test)


if __name__ == "__main__":
    run(main)
