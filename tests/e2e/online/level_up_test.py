#!/usr/bin/env python3
"""A battle's experience raises the player's level, end to end: the operator's level table (`fracas-server config
table`) makes the first level need 2 experience, which any result of a match pays. A lone real client, strict and
headless on the wall clock against a real fracas-server on loopback, plays one online team star match with bots to
its rewards. Back home, the experience flies into the level bar and then the level-up gift shows the keys the server
paid for the level, holding the key wave of the visit; on the next visit of the home tab the battle's keys and the
gift's fly into their bar. After a restart the home shows the level, experience, keys and balances the server holds,
which are those the player saw. The game plays by
the tables of the remote configuration's last fetch, so a first start fetches the level table before the match."""

import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import server_command  # noqa: E402
from game_process import BIN  # noqa: E402
from online_road import (MATCH_SECONDS, RoadServer, home, listen, log_in, one_match, online_script, play,  # noqa: E402
                         run_online, shots)

FIRST_LEVEL_NEEDS = 2


def level_table(work):
    """The built level table with the first level needing FIRST_LEVEL_NEEDS, as an operator would serve it."""
    with open(os.path.join(BIN, "..", "content", "files", "tables", "profile_levels.json"), encoding="utf-8") as f:
        table = json.load(f)
    table["levels"][0]["expRequire"] = FIRST_LEVEL_NEEDS
    path = os.path.join(work, "profile_levels.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(table, f)
    return path


def shown(line):
    """{coins, gems, tickets, level, exp} of a "home: shown, C coins G gems T tickets, level L with E exp" line."""
    found = re.match(r"home: shown, (-?\d+) coins (-?\d+) gems (-?\d+) tickets, level (\d+) with (-?\d+) exp", line)
    if not found:
        raise AssertionError("not a home line with the level: %r" % line)
    return dict(zip(("coins", "gems", "tickets", "level", "exp"), map(int, found.groups())))


def battle_keys(line):
    """The battle keys of a "home: keys B battle, P pig; ..." line."""
    return int(line.split("home: keys ", 1)[1].split(" battle", 1)[0])


def server_paid(work, player):
    """(exp, keys, levels up, level-up battle keys, level-up pig keys) of the server's log line of the player's
    battle end."""
    pattern = re.compile(r"battle end of player %s for .*, (-?\d+) exp, (\d+) keys, (\d+) level\(s\) up paying "
                         r"(\d+) battle keys and (\d+) pig keys" % re.escape(player))
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
            for line in f:
                found = pattern.search(line)
                if found:
                    return tuple(map(int, found.groups()))
        time.sleep(0.5)
    raise AssertionError("the server logged no battle end of %s" % player)


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    server_command(server, "config", "table", "profile_levels.json", level_table(work))
    # The game plays by the tables the remote configuration gave at its last fetch: the first start fetches them.
    first = log_in(work, server, "Ayla", "first")
    clients.append(first)
    home(first)
    first.quit()
    clients.remove(first)
    players, room = one_match(work, server, ["Ayla"])
    clients.extend(players)
    c = players[0]
    before = shown(next(line for line in c.seen if line.startswith("home: shown, ")))
    keys_before = battle_keys(c.said_since(0, "home: keys "))
    if before["level"] != 1:
        raise AssertionError("the seeded player starts at level 1: %s" % before)

    play(c, shots(c, online_script()))
    listen(c, "online: paid ", MATCH_SECONDS)
    exp, keys, levels, gift_keys, gift_pig = server_paid(work, c.player)
    if levels != 1 or exp < FIRST_LEVEL_NEEDS:
        raise AssertionError("the server raised no level with the battle's %d exp (%d levels)" % (exp, levels))
    if gift_keys <= 0:
        raise AssertionError("the server paid no battle keys for the level (%d)" % gift_keys)
    c.send("tap btnHome")
    c.until("home: shown, ", 60)
    # The experience flies into the level bar; once it has filled, the gift of the new level opens over the home.
    flying = c.until("home: experience +", 30)
    if flying != "home: experience +%d flying in" % exp:
        raise AssertionError("the experience the server paid does not fly in: %r" % flying)
    c.shot("experience_flying")
    gift = c.until("home: level up gift 2", 30)
    if gift != "home: level up gift 2: %d battle keys, %d pig keys" % (gift_keys, gift_pig):
        raise AssertionError("the gift shows %r, the server paid %d battle and %d pig keys" % (gift, gift_keys, gift_pig))
    c.send("wait 0.6")
    c.shot("level_up_gift")
    if any(line.startswith("home: battle keys +") for line in c.seen):
        raise AssertionError("the key wave flew while the level rose")
    c.tap("btnOk")
    # The next visit of the home tab flies the keys the level-up held back.
    c.send("wait 0.5")
    c.tap("tabHeroes", "home: tab 0")
    c.tap("tabHome", "home: tab 2")
    wave = c.until("home: battle keys +", 30)
    if wave != "home: battle keys +%d flying in" % (keys + gift_keys):
        raise AssertionError("the battle keys the server paid do not fly in: %r" % wave)
    c.shot("keys_flying")
    c.send("wait 3")
    c.quit()
    clients.remove(c)

    # The restart shows what the server holds: the new level, the experience past the first level, the keys.
    again = log_in(work, server, "Ayla", "again")
    clients.append(again)
    home(again)
    after = shown(next(line for line in again.seen if line.startswith("home: shown, ")))
    keys_after = battle_keys(again.said_since(0, "home: keys "))
    logged_coins = int(again.logged.split("), ", 1)[1].split(" coins", 1)[0])
    wanted = {"level": 2, "exp": before["exp"] + exp - FIRST_LEVEL_NEEDS}
    if {k: after[k] for k in wanted} != wanted or keys_after != keys_before + keys + gift_keys:
        raise AssertionError("after a restart the home shows %s and %d keys, the server holds %s and %d keys" %
                             (after, keys_after, wanted, keys_before + keys + gift_keys))
    if after["coins"] != logged_coins:
        raise AssertionError("the top bar shows %d coins, the server %d" % (after["coins"], logged_coins))
    again.send("wait 1")
    again.shot("after_restart")
    again.quit()
    clients.remove(again)
    print("level up: %s played room %s, was paid %d exp and %d keys, reached level 2 with a gift of %d battle and %d "
          "pig keys, %d exp and %d keys, as the server holds after a restart" %
          (c.player, room, exp, keys, gift_keys, gift_pig, after["exp"], keys_after))
    return 0


if __name__ == "__main__":
    run_online("level_up", test)
