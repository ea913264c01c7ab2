#!/usr/bin/env python3
"""The forced advert after a match, end to end: two real clients, strict and headless on the wall clock, against a
real fracas-server on loopback, whose remote configuration lowers the battles a forced advert needs (the seeded
players have five; more than five will do, from the day's first match on). Both play one online team star match
with bots. Back home, each is offered a video for a gift in place of the advert. Ayla closes the offer: the
interstitial plays, and once it has closed the server pays its coins, which the reveal shows, once; a second claim
before two more matches is refused. Brann watches the video: the server pays the gift Brann picked as a video of
the forced kind, and the reveal shows it. After a restart Ayla's home shows the coins the server holds."""

import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import server_command  # noqa: E402
from game_process import Backend  # noqa: E402
from online_road import (MATCH_SECONDS, RoadServer, home, listen, log_in, one_match, online_script, play,  # noqa: E402
                         run_online, shots)

FORCED = {"isUseForceAds": 1, "coinEarnFromForce": 10, "thresholdMinBattleShowForce": 5,
          "threshholdBattlePerDayShowAds": 1}


def server_lines(work, pattern, seconds=30):
    """The server log's lines matching `pattern`, once there is one."""
    deadline = time.monotonic() + seconds
    while True:
        with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
            found = [m for m in (re.search(pattern, line) for line in f) if m]
        if found or time.monotonic() > deadline:
            return found
        time.sleep(0.5)


def back_home(c):
    """From the match's rewards to the home screen, where the offer in place of the forced advert opens."""
    mark = len(c.seen)
    c.send("tap btnHome")
    c.said_since(mark, "home: shown, ", 60)
    c.said_since(mark, "ads: a video offered in place of the forced interstitial", 30)
    gifts = c.said_since(mark, "ads: gifts on offer: ", 10)
    c.send("wait 0.6")
    return gifts


def reveal(c, first):
    """Goes through the reveal that opened with its card line `first`: its summary, then OK."""
    c.send("wait 0.6")
    c.shot("reveal_" + c.name)
    c.tap("btnRevealNext", "reveal: summary of 1 items")
    c.send("wait 0.6")
    c.shot("reveal_summary_" + c.name)
    c.tap("btnRevealOk")
    return first


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    server_command(server, "config", "set", "forceRewardedVideoSetting", json.dumps(FORCED))
    players, room = one_match(work, server, ["Ayla", "Brann"])
    clients.extend(players)
    ayla, brann = players
    script = online_script()
    for c in players:
        play(c, shots(c, script))
    for c in players:
        listen(c, "online: paid ", MATCH_SECONDS)

    # Ayla closes the offer: the interstitial, then its coins.
    back_home(ayla)
    ayla.shot("forced_offer")
    ayla.tap("btnCloseGift", "ads: interstitial playing")
    coins_line = ayla.until("ads: the forced advert paid ", 30)
    coins = int(coins_line.split("paid ", 1)[1].split(" coins", 1)[0])
    card = ayla.until("reveal: card 1 of 1: ", 10)
    if not card.endswith("x%d" % coins):
        raise AssertionError("the reveal shows %r for the %d coins paid" % (card, coins))
    reveal(ayla, card)
    paid = server_lines(work, r"player %s closed a forced advert at battle (\d+): (\d+) coins" % re.escape(ayla.player))
    if len(paid) != 1 or int(paid[0].group(2)) != coins:
        raise AssertionError("the server paid the forced advert %d times: %s" % (len(paid), [m.group(0) for m in paid]))

    # Brann watches the video in its place: the gift picked, paid by the server as a forced-kind video.
    back_home(brann)
    brann.tap("btnWatch", "ads: video playing")
    brann.until("ads: video watched", 30)
    gift = brann.until("ads: the video in place of the forced interstitial paid item ", 30)
    item, amount = map(int, re.search(r"item (\d+) x(\d+)", gift).groups())
    watched = server_lines(work, r"player %s watched a home video \(kind 1\): item %d x%d" %
                           (re.escape(brann.player), item, amount))
    if len(watched) != 1:
        raise AssertionError("the server did not pay Brann's gift %d x%d as a forced-kind video" % (item, amount))
    if server_lines(work, r"player %s closed a forced advert" % re.escape(brann.player), 1):
        raise AssertionError("a watched video paid the forced advert's coins as well")
    reveal(brann, brann.until("reveal: card 1 of ", 10))
    for c in players:
        c.send("wait 1")
        c.quit()
        clients.remove(c)

    # A second claim before two more matches pays nothing, whatever the client sends.
    with open(os.path.join(ayla.data, "device_id"), encoding="utf-8") as f:
        device = f.read().strip()
    backend = Backend(server.backend_port)
    login = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": device}})
    if login.get("scriptData", {}).get("userId") != ayla.player:
        raise AssertionError("the device logs in to %s, not %s" % (login, ayla.player))
    again = backend.event("ClaimForceReward", {}, "forced-again")
    if "noForcedAd" not in again.get("error", {}):
        raise AssertionError("a second forced advert within two matches is paid: %s" % again)
    backend.sock.close()
    if len(server_lines(work, r"player %s closed a forced advert" % re.escape(ayla.player))) != 1:
        raise AssertionError("the second claim was paid")

    # The restart shows the coins the server holds.
    again_client = log_in(work, server, "Ayla", "again")
    clients.append(again_client)
    home(again_client)
    shown = next(line for line in again_client.seen if line.startswith("home: shown, "))
    shown_coins = int(shown.split("home: shown, ", 1)[1].split(" coins", 1)[0])
    logged_coins = int(again_client.logged.split("), ", 1)[1].split(" coins", 1)[0])
    if shown_coins != logged_coins:
        raise AssertionError("the top bar shows %d coins, the server %d" % (shown_coins, logged_coins))
    again_client.quit()
    clients.remove(again_client)
    print("forced advert: room %s; %s closed the offer and was paid %d coins once (a second claim refused), %s "
          "watched its video and was paid item %d x%d; %d coins after a restart" %
          (room, ayla.player, coins, brann.player, item, amount, shown_coins))
    return 0


if __name__ == "__main__":
    run_online("forced_advert", test)
