#!/usr/bin/env python3
"""The home videos' counters and the boosts they pay, kept by the server: a real fracas client against a real
fracas-server on loopback, strict and headless on the wall clock.

A player made by the game on one data folder watches two home videos, a normal one for coins and the day's premium
one for a battle-key boost, claimed over the wire as the game claims them. The server restarts; its copy stands: the
day's premium video is still watched (a second is refused), and a copy of the data folder, logged in to the same
player, reads the counters and the boost from the loaded scene.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import Client, moved_offline_player, player_of, run_test, server_command  # noqa: E402
from game_process import Backend, Server, run  # noqa: E402

COIN, KEY_BOOST = 0, 9
NORMAL, PREMIUM = 0, 2
PREMIUM_BOOST = 5


def logged_in(server, device):
    backend = Backend(server.backend_port)
    reply = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": device}})
    if "error" in reply:
        raise AssertionError("the device log-in failed: %s" % reply)
    return backend, reply["scriptData"]["userId"]


def claim(backend, gift, kind, key):
    return backend.event("ClaimHomeRewardVideo", {"giftType": gift, "rewardType": kind}, key)


def last_logged(data, prefix):
    """The JSON of the last line of the folder's fracas.log that holds `prefix`."""
    with open(os.path.join(data, "fracas.log"), encoding="utf-8", errors="replace") as f:
        lines = [line for line in f if prefix in line]
    if not lines:
        raise AssertionError("the game never logged %r" % prefix)
    return json.loads(lines[-1].split(prefix, 1)[1])


def test(work, clients, stops):
    server = Server(work)
    stops.append(server.stop)
    server_command(server, "versions", "1000")
    data, copy, player = moved_offline_player(work, server, clients, "account: menu data loaded")

    with open(os.path.join(data, "device_id"), encoding="utf-8") as f:
        device = f.read().strip()
    backend, who = logged_in(server, device)
    if who != player:
        raise AssertionError("the device logs in to %s, not the game's %s" % (who, player))
    coins = claim(backend, COIN, NORMAL, "video-1")["scriptData"]["content"]["coin"]
    boost = claim(backend, KEY_BOOST, PREMIUM, "video-2")["scriptData"]["content"]["btleKeyBoost"]
    if not 20 <= coins <= 41 or boost != PREMIUM_BOOST:
        raise AssertionError("the videos paid %d coins and a %d-battle boost" % (coins, boost))
    backend.sock.close()

    server.stop()
    stops.remove(server.stop)
    server = Server(work)
    stops.append(server.stop)
    backend, _ = logged_in(server, device)
    again = claim(backend, KEY_BOOST, PREMIUM, "video-3")
    if again.get("error", {}).get("videosWatched") is None:
        raise AssertionError("after the restart a second premium video of the day is not refused: %s" % again)
    backend.sock.close()

    c = Client(work, "copy", copy, server)
    clients.append(c)
    if player_of(c.until("account: logged in as ")) != player:
        raise AssertionError("the copy logs in to another player")
    c.until("account: menu data loaded")
    c.quit()
    clients.remove(c)
    keys = last_logged(copy, "Keys of the loaded scene - ")
    boosts = last_logged(copy, "Boosts of the loaded scene - ")
    if keys["curTimeWatchVideosInHome"] != 1 or keys["curTimesGetPremiumRewardedVideoInHome"] != 1:
        raise AssertionError("the copy reads the home videos as %s" % keys)
    if keys["lastTimeGetRewardVideoInHome"] <= 0 or keys["lastTimeGetPremiumRewardedVideoInHome"] <= 0:
        raise AssertionError("the copy reads no time of the last videos: %s" % keys)
    if boosts["boostBattleKey"] != PREMIUM_BOOST:
        raise AssertionError("the copy reads the boosts as %s" % boosts)
    print("ad counters: player %s watched a home video for %d coins and the day's premium one for a %d-battle key "
          "boost; after a restart the server refuses a second premium video, and a copy of the data folder reads "
          "both counts and the boost" % (player, coins, boost))
    return 0


def main():
    return run_test("ad_counters", test)


if __name__ == "__main__":
    run(main)
