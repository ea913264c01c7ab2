#!/usr/bin/env python3
"""The player's name, ship and avatar end to end, on two data folders of one account: real fracas clients against a
real fracas-server on loopback, strict and headless on the wall clock, driven line by line through their script
input, the way a finger goes: the home tab's card opens the profile, whose buttons open the rest.

The first folder renames the player in the rename popup (with the rename card every new player holds), renames
again (no card left: the profile's card dialog buys one for 49 gems, then the rename popup opens), buys the saucer
ship for 100 gems in the ships popup and the bear avatar for 80 in the avatar popup, each put on with its purchase.
The second folder, a copy of the first made before any of it, logs in to the same player and shows the new name on
the home card and the profile, the saucer and the bear in use and the gems all three cost gone; so does the first
folder after a restart.
"""

import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import Client, moved_offline_player, player_of, run_test, server_command  # noqa: E402
from game_process import Server, run  # noqa: E402

GEMS = 300
CARD = 49
SAUCER, SAUCER_PRICE, SAUCER_NAME = 202, 100, "Nebula Glider"
BEAR, BEAR_PRICE = 4, 80
SHIP_PREVIEW = "change_spaceship/content/itemPanel/preview"
AVATAR_PREVIEW = "change_avatar/pages/avatars/itemPanel/preview"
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


def profile(c):
    """The profile, opened from the home tab's card."""
    steps(c, "tap card", "wait-for profile/info 5", "wait 0.4")


def rename(c, name):
    steps(c, "wait-for change_name/panel/input 20", "wait 0.4", "tap change_name/panel/input", "type " + name,
          "tap change_name/panel/btnApply")


def card_reads(c, name):
    """The home card's name, as the home tab shows it again."""
    steps(c, "tap tabHeroes", "wait 0.6", "tap tabHome", "wait 0.6", "expect-text card/name " + name)


def shows(c, work, name, what):
    """The home card's and the profile's name, the ship and the avatar in use; a screenshot of each."""
    card_reads(c, name)
    steps(c, "screenshot " + os.path.join(work, what + "_home.png"))
    profile(c)
    steps(c, "expect-text profile/info/txtName " + name, "screenshot " + os.path.join(work, what + "_profile.png"),
          "tap profile/btnShip", "wait-for %s 5" % SHIP_PREVIEW, "wait 0.6", "expect %s/txtCurrentlyUsed" % SHIP_PREVIEW,
          "expect-text %s/txtShipName %s" % (SHIP_PREVIEW, SAUCER_NAME),
          "screenshot " + os.path.join(work, what + "_ships.png"), "tap change_spaceship/btnClose", "wait 0.5",
          "tap profile/info/btnAvatar", "wait-for %s 5" % AVATAR_PREVIEW, "wait 0.6",
          "expect %s/txtCurrentlyUsed" % AVATAR_PREVIEW, "screenshot " + os.path.join(work, what + "_avatar.png"),
          "tap change_avatar/btnClose", "wait 0.5", "tap profile/btnClose", "wait 0.5")


def test(work, clients, stops):
    server = Server(work)
    stops.append(server.stop)
    server_command(server, "versions", "1000")
    data, copy, player = moved_offline_player(work, server, clients, "home: shown, ")

    # The gems to spend are the server's, as a shop purchase would leave them.
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        if db.execute("UPDATE player_profiles SET gem = ? WHERE player_id = ?", (GEMS, player)).rowcount != 1:
            raise AssertionError("the server holds no player %s" % player)

    a, again, gems = start(work, "a", data, server, clients)
    if again != player or gems != GEMS:
        raise AssertionError("the first folder logs in to %s with %d gems, not %s with %d" % (again, gems, player, GEMS))
    profile(a)
    steps(a, "screenshot " + os.path.join(work, "profile.png"), "tap profile/info/btnEditName")
    rename(a, FIRST_NAME)
    steps(a, "wait-gone change_name 20", "expect-text profile/info/txtName " + FIRST_NAME)
    # No card is left: the profile's dialog offers one, its OK buys it, and the rename popup opens.
    steps(a, "tap profile/info/btnEditName", "wait-for btnYes 20", "wait 0.4",
          "screenshot " + os.path.join(work, "card_dialog.png"), "tap btnYes")
    rename(a, SECOND_NAME)
    steps(a, "wait-gone change_name 20")
    steps(a, "tap profile/btnShip", "wait-for %s 5" % SHIP_PREVIEW, "wait 0.6", "tap ship%d" % SAUCER, "wait 0.3",
          "expect %s/btnPurchase" % SHIP_PREVIEW, "screenshot " + os.path.join(work, "ship_for_sale.png"),
          "tap %s/btnPurchase" % SHIP_PREVIEW, "wait-for %s/txtCurrentlyUsed 20" % SHIP_PREVIEW,
          "tap change_spaceship/btnClose", "wait 0.5")
    steps(a, "tap profile/info/btnAvatar", "wait-for %s 5" % AVATAR_PREVIEW, "wait 0.6", "tap avatar%d" % BEAR,
          "wait 0.3", "expect %s/btnPurchase" % AVATAR_PREVIEW, "screenshot " + os.path.join(work, "avatar_for_sale.png"),
          "tap %s/btnPurchase" % AVATAR_PREVIEW, "wait-for %s/txtCurrentlyUsed 20" % AVATAR_PREVIEW,
          "tap change_avatar/btnClose", "wait 0.5", "tap profile/btnClose", "wait 0.5")
    shows(a, work, SECOND_NAME, "a")
    a.quit()
    clients.remove(a)

    spent = GEMS - CARD - SAUCER_PRICE - BEAR_PRICE
    for name, folder in (("copy", copy), ("a-again", data)):
        c, who, gems = start(work, name, folder, server, clients)
        if who != player or gems != spent:
            raise AssertionError("%s logs in to %s with %d gems, not %s with %d" % (name, who, gems, player, spent))
        shows(c, work, SECOND_NAME, name)
        c.quit()
        clients.remove(c)
    print("profile: player %s renamed twice (the second for a %d-gem card), bought ship %d for %d gems and avatar %d "
          "for %d on one folder; a copy of the folder and a restart show the name, the ship, the avatar and %d gems" %
          (player, CARD, SAUCER, SAUCER_PRICE, BEAR, BEAR_PRICE, spent))
    return 0


def main():
    return run_test("profile", test)


if __name__ == "__main__":
    run(main)
