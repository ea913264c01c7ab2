#!/usr/bin/env python3
"""The player's name and ship end to end, on two data folders of one account: real fracas clients against a real
fracas-server on loopback, strict and headless on the wall clock, driven line by line through their script input.

The first folder renames the player in the rename popup (with the rename card every new player holds), renames
again (no card left: the card dialog buys one for 49 gems) and buys the saucer ship for 100 gems in the ships
popup, which puts it on. The second folder, a copy of the first made before any of it, logs in to the same
player and shows the new name on the home card, the saucer in use and the gems both cost gone; so does the
first folder after a restart.
"""

import os
import shutil
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from account_client import Client, player_of, run_test, seed_offline_player, server_command  # noqa: E402
from game_process import Server, run  # noqa: E402

GEMS = 300
CARD = 49
SAUCER, SAUCER_PRICE, SAUCER_NAME = 202, 100, "Nebula Glider"
FIRST_NAME, SECOND_NAME = "Nova Prime", "Nova Second"


def gems_of(shown):
    """The gems of a "home: shown, C coins G gems T tickets" line."""
    return int(shown.split(" coins ", 1)[1].split(" gems", 1)[0])


def start(work, name, data, server, clients):
    c = Client(work, name, data, server)
    clients.append(c)
    logged = c.until("account: logged in as ")
    shown = c.until("home: shown, ")
    c.send("wait-gone sliderLoading 30")
    c.send("wait 0.5")
    return c, player_of(logged), gems_of(shown)


def steps(c, *lines):
    for line in lines:
        c.send(line)


def rename(c, name):
    steps(c, "open change_name", "wait-for change_name/panel/input 5", "wait 0.4", "tap change_name/panel/input",
          "type " + name, "tap change_name/panel/btnApply")


def card_reads(c, name):
    """The home card's name, as the home tab shows it again."""
    steps(c, "tap tabHeroes", "wait 0.6", "tap tabHome", "wait 0.6", "expect-text card/name " + name)


def shows(c, work, name, what):
    """The home card's name, the ships popup's ship in use; a screenshot of each."""
    card_reads(c, name)
    steps(c, "screenshot " + os.path.join(work, what + "_home.png"),
          "open change_spaceship", "wait-for change_spaceship/preview 5", "wait 0.6",
          "expect change_spaceship/preview/txtCurrentlyUsed",
          "expect-text change_spaceship/preview/txtShipName " + SAUCER_NAME,
          "screenshot " + os.path.join(work, what + "_ships.png"), "tap change_spaceship/btnClose", "wait 0.5")


def test(work, clients, stops):
    server = Server(work)
    stops.append(server.stop)
    server_command(server, "versions", "1000")
    data = os.path.join(work, "device")
    seed_offline_player(data)
    first = Client(work, "first", data, server)
    clients.append(first)
    first.until("account: dialog DIALOG_822")
    first.send("tap btnOk")
    player = player_of(first.until("account: logged in as "))
    first.until("home: shown, ")
    first.quit()
    clients.remove(first)
    copy = os.path.join(work, "device-copy")
    shutil.copytree(data, copy)

    # The gems to spend are the server's, as a shop purchase would leave them.
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        if db.execute("UPDATE player_profiles SET gem = ? WHERE player_id = ?", (GEMS, player)).rowcount != 1:
            raise AssertionError("the server holds no player %s" % player)

    a, again, gems = start(work, "a", data, server, clients)
    if again != player or gems != GEMS:
        raise AssertionError("the first folder logs in to %s with %d gems, not %s with %d" % (again, gems, player, GEMS))
    rename(a, FIRST_NAME)
    a.send("wait-gone change_name 20")
    card_reads(a, FIRST_NAME)
    # No card is left: the dialog offers one, its OK buys it, and apply renames.
    rename(a, SECOND_NAME)
    steps(a, "wait-for btnYes 20", "wait 0.4", "screenshot " + os.path.join(work, "card_dialog.png"), "tap btnYes",
          "wait-for-text Name changed!", "screenshot " + os.path.join(work, "card_bought.png"),
          "tap change_name/panel/btnApply", "wait-gone change_name 20")
    steps(a, "open change_spaceship", "wait-for change_spaceship/preview 5", "wait 0.6", "tap ship%d" % SAUCER,
          "wait 0.3", "expect change_spaceship/preview/btnPurchase",
          "screenshot " + os.path.join(work, "ship_for_sale.png"), "tap change_spaceship/preview/btnPurchase",
          "wait-for change_spaceship/preview/txtCurrentlyUsed 20", "tap change_spaceship/btnClose", "wait 0.5")
    shows(a, work, SECOND_NAME, "a")
    a.quit()
    clients.remove(a)

    spent = GEMS - CARD - SAUCER_PRICE
    for name, folder in (("copy", copy), ("a-again", data)):
        c, who, gems = start(work, name, folder, server, clients)
        if who != player or gems != spent:
            raise AssertionError("%s logs in to %s with %d gems, not %s with %d" % (name, who, gems, player, spent))
        shows(c, work, SECOND_NAME, name)
        c.quit()
        clients.remove(c)
    print("profile: player %s renamed twice (the second for a %d-gem card) and bought ship %d for %d gems on one "
          "folder; a copy of the folder and a restart show the name, the ship and %d gems" %
          (player, CARD, SAUCER, SAUCER_PRICE, spent))
    return 0


def main():
    return run_test("profile", test)


if __name__ == "__main__":
    run(main)
