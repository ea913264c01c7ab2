#!/usr/bin/env python3
"""Accounts end to end: real fracas clients, each with a data folder of its own, against a real fracas-server on
loopback, strict and headless on the wall clock, driven line by line through their script input.

1. A fresh install whose offline file holds five local battles reaches a server account that holds its offline
   coins (the device login, the upload, the dialog, the second login); a restart logs in silently to the same
   player.
2. The same account logged in from a second data folder (a copy of the first install) ends the first session,
   which shows its dialog; its Yes resets the client, which logs in again over the same connection and so ends
   the second's session in turn.
3. The account signs up for a maker account from the settings with the code the server mailed (read from its
   outbox), and a third data folder, logged out, logs in with that address and a new code as the same player.
4. A player who logged out starts on the login screen, whose guest button starts over as a new player.
5. A fresh install opened by a short link a player made takes the referral the server keeps under its code.
6. The settings' community popup shows the links and videos the operator set, puts a video forward and shows the
   player's own invitation link; the reward tables of survival and king came with the log-in.
7. A server in maintenance shows its dialog; a client version the server does not list stops at the version
   panel; a banned player sees the ban dialog.
"""

import json
import os
import shutil
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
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

MAKER_EMAIL = "wren@example.com"


def mailed_codes(server, email):
    """The codes the server mailed to `email`, oldest first, read from its outbox."""
    codes = []
    for line in server_command(server, "outbox").splitlines():
        fields = line.split("\t")
        if len(fields) >= 4 and fields[1] == email and "Your code is " in fields[3]:
            codes.append(fields[3].split("Your code is ", 1)[1].split(".", 1)[0])
    return codes


def next_code(client, server, email, had):
    """Lets the game run until the outbox holds a code to `email` beyond the `had` ones; that code."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        codes = mailed_codes(server, email)
        if len(codes) > had:
            return codes[-1]
        client.send("wait 0.2")
        time.sleep(0.2)
    raise AssertionError("no code was mailed to %s; %s said:\n%s" % (email, client.name, "\n".join(client.seen[-20:])))


def type_code(code):
    """A keyboard's digits, one at a time: each box hands over to the next as it fills."""
    return ["tap tvid_input_code/panel/codeField/digit0"] + ["type " + digit for digit in code]


def steps(client, *commands):
    for command in commands:
        client.send(command)


def logged_out_folder(work, name, user):
    """A new data folder whose only saved account, `user`'s maker account, was logged out: the game starts on the
    login screen."""
    data = os.path.join(work, name)
    os.makedirs(data)
    saved = {"record": "UserAccountSaveModel", "data": {"accountUserSaves": [
        {"userId": user, "userName": "", "pwd": "", "email": "", "type": 2, "status": 1, "lastTime": 5}]}}
    with open(os.path.join(data, "userAccount.dat"), "w", encoding="utf-8") as f:
        json.dump(saved, f)
    return data


def maker_account(work, server, clients, data, player):
    a = Client(work, "a-maker", data, server)
    clients.append(a)
    a.until("account: menu data loaded")
    shot = lambda name: "screenshot %s" % os.path.join(work, name)  # noqa: E731
    steps(a, "wait-gone sliderLoading 30", "wait-for btnSetting 30", "tap btnSetting",
          "wait-for btnTavendorId", "wait 0.5", shot("settings.png"), "tap btnTavendorId",
          "wait-for tvid_home/panel/btnRegister", "wait 0.5", shot("tvid_home.png"),
          "tap tvid_home/panel/btnRegister", "wait-for tvid_pre_register/panel/btnContinue", "wait 0.5",
          shot("tvid_pre_register.png"), "tap tvid_pre_register/panel/btnContinue",
          "wait-for tvid_register/panel/ifEmail", "wait 0.5",
          "tap tvid_register/panel/ifEmail", "type " + MAKER_EMAIL,
          "tap tvid_register/panel/ifEmailReenter", "type " + MAKER_EMAIL, shot("tvid_register.png"),
          "tap tvid_register/panel/btnRegister", "wait-for tvid_input_code/panel/btnSubmit 10")
    had = len(mailed_codes(server, MAKER_EMAIL))
    code = next_code(a, server, MAKER_EMAIL, had)
    steps(a, "wait 0.5", *type_code(code), shot("tvid_input_code.png"),
          "tap tvid_input_code/panel/btnSubmit", "wait-for tvid_confirm_use/panel/btnSubmit 10", "wait 0.5",
          shot("tvid_confirm_use.png"), "tap tvid_confirm_use/panel/btnSubmit")
    a.until("account: linked to the maker account " + MAKER_EMAIL)
    steps(a, "wait 0.5", shot("settings_linked.png"), "tap btnTavendorId", "wait-for tvid_logout/panel/btnLogout",
          "wait 0.5", shot("tvid_logout.png"))
    a.quit()

    third = logged_out_folder(work, "device-c", "someone-else")
    c = Client(work, "c-maker-login", third, server)
    clients.append(c)
    c.until("account: the login screen")
    before = len(mailed_codes(server, MAKER_EMAIL))
    steps(c, "wait-gone sliderLoading 30", "tap login_screen/home/btnLogin", "wait-for tvid_login/panel/ifEmail",
          "tap tvid_login/panel/ifEmail", "type " + MAKER_EMAIL, "wait 0.3", shot("login_panel.png"),
          "tap tvid_login/panel/btnLogin", "wait-for tvid_input_code/panel/btnSubmit 10")
    code = next_code(c, server, MAKER_EMAIL, before)
    steps(c, "wait 0.3", *type_code(code),
          "tap tvid_input_code/panel/btnSubmit", "wait-for tvid_confirm_use/panel/btnSubmit 10", "wait 0.5",
          shot("login_confirm.png"), "tap tvid_confirm_use/panel/btnSubmit")
    logged = c.until("account: logged in as ")
    if player_of(logged) != player or "(ACCOUNT_TAVENDOR)" not in logged:
        raise AssertionError("the third folder logs in to the same player by its maker account: %s" % logged)
    c.until("account: menu data loaded")
    c.quit()
    with open(os.path.join(third, "userAccount.dat"), encoding="utf-8") as f:
        saved = json.load(f)["data"]["accountUserSaves"]
    if not any(e["userId"] == player and e["type"] == 2 and e["status"] == 0 for e in saved):
        raise AssertionError("the third folder keeps the maker account as logged in: %s" % saved)


def login_scene(work, server, clients):
    data = logged_out_folder(work, "device-b", "someone")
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


def short_link(work, server, clients, player):
    """The link is made as the invite screen makes one, at the server for the player; a new device opens it."""
    code = "e2e-ShortLnk"
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        db.execute("INSERT INTO short_links (code, target, player_id, created_at) VALUES (?, ?, ?, ?)",
                   (code, "?type=referFriend?refererId=" + player, player, int(time.time())))
    data = os.path.join(work, "device-c")
    c = Client(work, "c-short-link", data, server, extra=("--open", "https://fracas.game/open/" + code))
    clients.append(c)
    deadline = time.monotonic() + 60
    status = {}
    while time.monotonic() < deadline and status.get("valueDynamicLink") != player:
        c.send("wait 0.5")
        time.sleep(0.5)
        try:
            with open(os.path.join(data, "userStatus.dat"), encoding="utf-8") as f:
                status = json.load(f)["data"]
        except (OSError, ValueError, KeyError):
            status = {}
    c.quit()
    if status.get("typeDynamicLink") != "referFriend" or status.get("valueDynamicLink") != player:
        raise AssertionError("the short link opened as the referral of %s: %s" % (player, status))
    with open(os.path.join(data, "playerDataFake.dat"), encoding="utf-8") as f:
        offline = json.load(f)["data"]
    if offline.get("referenceFriendCode") != player:
        raise AssertionError("the referral becomes the new player's code: %s" % offline)


def mode_tables(data):
    """The survival and king tables the log-in asked for, as the game keeps them."""
    try:
        with open(os.path.join(data, "gameModeConfig.dat"), encoding="utf-8") as f:
            return json.load(f)["data"]["gameModeRewardConfigs"]
    except (OSError, ValueError, KeyError):
        return {}


def community(work, server, clients, data, player):
    """The operator's lists shown in the settings' community popup, a video put forward from it, the invitation."""
    server_command(server, "community", "https://chat.example.com/fracas", "https://example.com/fracas")
    server_command(server, "videos", "--phase", "BEGIN", "q1w2e3", "r4t5y6")
    a = Client(work, "a-community", data, server)
    clients.append(a)
    a.until("account: menu data loaded")
    shot = lambda name: "screenshot %s" % os.path.join(work, name)  # noqa: E731
    steps(a, "wait-gone sliderLoading 30", "wait-for btnSetting 30", "tap btnSetting", "wait-for btnCommunity",
          "wait 0.5", "tap btnCommunity", "wait-for community/panel/links/link1 10", "wait-for community/panel/videos/video1 10",
          "wait 0.5", shot("community.png"), "tap community/panel/ifVideo", "type https://youtu.be/e2eVid01",
          "tap community/panel/btnSubmit", "wait 1")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and "e2eVid01" not in server_command(server, "videos"):
        time.sleep(0.3)
    if "e2eVid01" not in server_command(server, "videos"):
        raise AssertionError("the video put forward reaches the server's list")
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        made = db.execute("SELECT COUNT(*) FROM short_links WHERE player_id = ? AND target = ?",
                          (player, "?type=referFriend?refererId=" + player)).fetchone()[0]
    if made != 1:
        raise AssertionError("the popup made the player's invitation link once, not %d times" % made)
    a.quit()
    tables = mode_tables(data)
    for table, places in (("survivalConfig", 12), ("kingModeConfig", 8)):
        rows = tables.get(table) or {}
        ranks = rows.get("rankConfigs") or (rows.get("soloModeConfigs") or {}).get("rankConfigs") or []
        if len(rows.get("version", "")) != 16 or len(ranks) != places:
            raise AssertionError("the log-in fetched the %s of %d places: %s" % (table, places, rows))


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
        maker_account(work, server, clients, data, player)
        short_link(work, server, clients, player)
        community(work, server, clients, data, player)
        gates(work, server, clients, data, player)
        print("accounts: player %s made from the offline file, logged in again, its session ended by a second "
              "install and taken back, moved to a third folder by a mailed code; a logged-out player's login screen; "
              "a short link opened by a new install; the community popup and the mode tables; maintenance, version and "
              "ban" % player)
        return 0

    return run_test("accounts", test)


if __name__ == "__main__":
    run(main)
