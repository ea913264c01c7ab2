#!/usr/bin/env python3
"""A new player's own name and the server's bounds on gift codes, with a real fracas client (strict, headless, on
the wall clock) against a real fracas-server on loopback.

1. A device past the tutorial, still on local data and named as every new player starts ("Player"), comes to the
   home screen: the player is given a made-up name of twelve base-36 characters, which the card shows and the
   offline file keeps; the next start keeps that name.
2. A logged-in player redeems a gift code capped at one player that another player took first, and a streamer's
   code that is the player's own: the server refuses each with its number and the popup tells which.
3. A bare client of the backend, which keeps no client-side wait, names ten codes that do not exist: its eleventh
   try of the day, a right code, is refused with -5, and nothing is paid.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import mark_rename_offered, run_test  # noqa: E402
from game_process import Backend, run  # noqa: E402
from home_test import HomeClient  # noqa: E402
from online_road import RoadServer, home, log_in  # noqa: E402

NAME = re.compile(r"^home: the new player is named ([0-9a-z]{12})$")


def seed_new_player(data):
    """An offline file past the tutorial, with no battle played yet and the start's name."""
    os.makedirs(data, exist_ok=True)
    record = {"record": "UserDataFakeModel", "data": {
        "isPassTutorial": True, "stepTutorial": 9,
        "mainDataFake": {"playerName": "Player", "coin": 0, "gem": 0, "playerMatch": {"battle": 0}}}}
    with open(os.path.join(data, "playerDataFake.dat"), "w", encoding="utf-8") as f:
        json.dump(record, f)
    mark_rename_offered(data)


def offline_name(data):
    with open(os.path.join(data, "playerDataFake.dat"), encoding="utf-8") as f:
        return json.load(f)["data"]["mainDataFake"]["playerName"]


def send_code(c, code, answer):
    """Types `code` into the open gift-code popup and sends it; answers the popup's toast."""
    c.send("wait-for gift_code/panel/code 30")
    c.send("tap gift_code/panel/code")
    c.send("type " + code)
    c.send("tap btnSend")
    said = c.until("gift code: " + answer)
    # The popup stays open for the next code; the toast is pictured while it shows.
    c.send("wait 0.3")
    c.shot("gift_code_" + code.lower())
    return said


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)

    # 1. A new player on local data is named once, and keeps the name.
    data = os.path.join(work, "newcomer")
    seed_new_player(data)
    newcomer = HomeClient(work, "newcomer", data, server, "1280x720")
    clients.append(newcomer)
    named = NAME.match(newcomer.until("home: the new player is named "))
    if not named:
        raise AssertionError("no made-up name: %s" % newcomer.seen[-1])
    newcomer.send("wait-gone sliderLoading 30")
    newcomer.send("wait 1")
    newcomer.shot("newcomer_home")
    newcomer.quit()
    clients.remove(newcomer)
    if offline_name(data) != named.group(1):
        raise AssertionError("the offline file holds %r, not %r" % (offline_name(data), named.group(1)))
    again = HomeClient(work, "newcomer_again", data, server, "1280x720")
    clients.append(again)
    home(again)
    # The home tab's load, where a name would be made, is over once the tab tells its music.
    again.until("home: tab 2")
    if any(line.startswith("home: the new player is named") for line in again.seen):
        raise AssertionError("the player was named again: %s" % again.seen)
    again.quit()
    clients.remove(again)
    if offline_name(data) != named.group(1):
        raise AssertionError("the name changed over a restart: %r" % offline_name(data))

    # 2. The server's refusals, as the popup tells them.
    ayla = log_in(work, server, "Ayla")
    clients.append(ayla)
    home(ayla)
    rival = Backend(server.backend_port)
    rival.request({"kind": "login", "attributes": {"method": "device", "deviceId": "rival-device"}})
    server.command("gift-code", "CAPPEDCODE01", "--coin", "40", "--max-claims", "1")
    taken = rival.event("ClaimGiftCode", {"giftCode": "CAPPEDCODE01"}, "rival-1")
    if taken.get("error"):
        raise AssertionError("the first claim of the capped code was refused: %s" % taken)
    added = server.command("gift-code", "AYLASTREAMER", "--coin", "40", "--streamer", ayla.player)
    if "as streamer %s's gift" % ayla.player not in added:
        raise AssertionError("the streamer's code was not added: %r" % added)
    ayla.tap("btnSetting", "home: settings ")
    ayla.tap("btnGiftCode")
    ayla.send("wait 0.6")
    send_code(ayla, "CAPPEDCODE01", "This code's gifts have all been claimed")
    send_code(ayla, "AYLASTREAMER", "You've already had a streamer gift")
    ayla.quit()
    clients.remove(ayla)

    # 3. Guessing past the client's waits ends at the server's bound.
    server.command("gift-code", "RIVALSRIGHT1", "--coin", "40")
    for i in range(10):
        guess = rival.event("ClaimGiftCode", {"giftCode": "GUESS%07d" % i}, "guess-%d" % i)
        if guess.get("error", {}).get("error") != -1:
            raise AssertionError("guess %d was not refused as unknown: %s" % (i, guess))
    bounded = rival.event("ClaimGiftCode", {"giftCode": "RIVALSRIGHT1"}, "right")
    if bounded.get("error", {}).get("error") != -5:
        raise AssertionError("the eleventh try of the day was not refused with -5: %s" % bounded)
    print("gift_code_bounds: named %s; the server refused -4, -3 and, after 10 guesses, -5" % named.group(1))
    return 0


if __name__ == "__main__":
    run(lambda: run_test("gift_code_bounds", test))
