#!/usr/bin/env python3
"""The season's end on a real fracas-server whose operator moved the running season's end ahead
(`fracas-server season end MINUTES`), with strict and headless clients.

1. Its last minutes close ranked play (the end four minutes ahead): a player who logs in then and finds a battle
   sees the season's end dialog (DIALOG_001) in place of a search, its OK takes the player out of the party, and
   the backend, asked by a bare client all the same, refuses the queue (`seasonEnding`). On a wide phone's window
   (2340x1080); the lobby and the dialog are left as screenshots.
2. Its reward is paid once (the end a minute ahead): on the home screen the season's countdown runs out, the
   season-end reward popup offers the reward of the player's arena, its claim is paid by the server (the coins of
   the next log-in show it) and the countdown goes on with the next season; a restart offers nothing more, and a
   second claim, by a bare client of the same device, is refused and pays nothing. The offer and the paid reward
   are left as screenshots.
3. A Diamond player away as the season ends (its trophies set in the server's store) logs in after it: the popup
   offers Diamond's reward though the league has started over in the first arena, the claim pays the same, and the
   player starts the new season in the first arena with its in-arena trophies and no stars. The top bar shows the
   tickets the server holds for the player."""

import json
import os
import re
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import BIN, Backend  # noqa: E402
from online_road import RoadServer, home, log_in, open_lobby, run_online  # noqa: E402

DIAMOND = 7
TICKETS = 3
TROPHIES_PER_STAR = 30
LOGGED_COINS = re.compile(r"account: logged in as \S+ \(\w+\), (-?\d+) coins")


def coins(line):
    """The coins of an "account: logged in as P (TYPE), N coins, T trophies" line."""
    found = LOGGED_COINS.match(line)
    if not found:
        raise AssertionError("not a log-in line: %r" % line)
    return int(found.group(1))


def bare_queue_refused(server):
    backend = Backend(server.backend_port)
    backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": "season-end-bare"}})
    party = backend.event("CreateParty", {"isTestMode": 0, "gameMode": "RANKED", "region": 1}, "bare-create")
    if "scriptData" not in party:
        raise AssertionError("a party of the season's last minutes was refused: %s" % party)
    queued = backend.event("MMTeam", {"data": {"data": {"listUser": [], "regions": [1], "trophie": 0,
                                                        "typeMatch": 0}}}, "bare-queue")
    if "seasonEnding" not in queued.get("error", {}):
        raise AssertionError("the backend queued a ranked party in the season's last minutes: %s" % queued)


def season_end_closes_ranked_play(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    said = server.command("season", "end", "4")
    c = log_in(work, server, "Ayla", size="2340x1080")
    clients.append(c)
    home(c)
    open_lobby(c, "Ayla")
    c.send("wait 0.6")
    c.shot("lobby")
    c.tap("btnShareRoom", "party: share offered")
    c.send("wait 0.5")
    c.shot("lobby_share")
    # The back key closes the bubble alone; the lobby stays.
    c.send("key Escape")
    c.send("wait 0.5")
    c.tap("btnLobbyChat", "party: chat ")
    c.send("wait 0.3")
    c.tap("btnFind")
    c.until("party: deadline DIALOG_001")
    c.send("wait 0.6")
    c.shot("season_end")
    c.tap("btnOk")
    # The party is left and its lobby gone: the home's battle button is in reach again.
    c.send("wait-gone btnShareRoom 10")
    c.tap("btnBattle", "home: battle ")
    bare_queue_refused(server)
    c.quit()
    clients.clear()
    print("season_end: %s; the lobby showed DIALOG_001 and left the party, the queue refused a ranked party"
          % said.strip())
    return 0


def bare_claim_refused(server, data):
    """A second claim, by a bare client of the device the player plays on: refused, and the coins stay."""
    with open(os.path.join(data, "device_id"), encoding="utf-8") as f:
        device = f.read().strip()
    backend = Backend(server.backend_port)
    logged = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": device}})
    before = logged["scriptData"]["userData"]["coin"]
    if logged["scriptData"]["seasonInfo"].get("isRewardSeason"):
        raise AssertionError("the log-in after the claim still offers a season reward: %s" % logged["scriptData"])
    again = backend.event("RewardSeasonEnd", {}, "second-claim")
    if "errorNoSeasonReward" not in again.get("error", {}):
        raise AssertionError("a second claim of the season's reward was not refused: %s" % again)
    after = Backend(server.backend_port).request({"kind": "login", "attributes": {"method": "device",
                                                                                  "deviceId": device}})
    if after["scriptData"]["userData"]["coin"] != before:
        raise AssertionError("the refused claim paid: %d coins, then %d"
                             % (before, after["scriptData"]["userData"]["coin"]))
    return before


def season_reward_paid_once(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    said = server.command("season", "end", "1")
    c = log_in(work, server, "Bo")
    clients.append(c)
    start = coins(c.logged)
    home(c)
    c.until("home: season ended", 100)
    offered = c.until("home: season reward offered, ")
    c.send("wait 0.6")
    c.shot("season_reward")
    # The server's clock, not the game's, ends the season: a moment's grace before the claim.
    c.send("wait 1.5")
    c.tap("btnClaim")
    paid = c.until("home: season reward paid, ")
    reward = int(paid.split("paid, ", 1)[1].split(" coins", 1)[0])
    if reward < 1 or paid.split("paid, ", 1)[1] != offered.split("offered, ", 1)[1]:
        raise AssertionError("the popup offered %r and the server paid %r" % (offered, paid))
    next_season = int(c.until("home: the next season ends in ").split(" in ", 1)[1].split(" s", 1)[0])
    if next_season < 120:
        raise AssertionError("the countdown did not go on with the next season: %d s" % next_season)
    c.send("wait 0.6")
    c.shot("season_reward_paid")
    # The paid reward's OK loads the player's data again: the coins are the server's.
    c.tap("btnOk")
    mark = len(c.seen)
    relogged = c.said_since(mark, "account: logged in as ")
    if coins(relogged) != start + reward:
        raise AssertionError("logged in with %d coins after a reward of %d on %d" % (coins(relogged), reward, start))
    home(c)
    # The home tab offers a waiting reward as it loads, before it shows the chosen mode.
    c.said_since(mark, "home: mode ")
    if any(line.startswith("home: season reward offered") for line in c.seen[mark:]):
        raise AssertionError("the reward was offered again after its claim")
    c.quit()
    clients.clear()

    # A restart offers nothing and pays nothing.
    c = log_in(work, server, "Bo", run="bo_again")
    clients.append(c)
    home(c)
    c.said_since(0, "home: mode ")
    if coins(c.logged) != start + reward or any(line.startswith("home: season reward") for line in c.seen):
        raise AssertionError("the restart changed the reward: %r" % c.logged)
    c.quit()
    clients.clear()
    kept = bare_claim_refused(server, c.data)
    if kept != start + reward:
        raise AssertionError("the server holds %d coins, the game showed %d" % (kept, start + reward))
    print("season_end: %s; the reward of %d coins was paid once (%d -> %d), the next season ends in %d s"
          % (said.strip(), reward, start, kept, next_season))
    return 0


def built_arena(arena):
    """The arena's row of the built league table."""
    with open(os.path.join(BIN, "..", "content", "files", "tables", "arenas.json"), encoding="utf-8") as f:
        return json.load(f)["arenas"][arena - 1]


def season_ended_while_away(work, clients, stops):
    """A Diamond player away as the season ends: the log-in after it offers Diamond's reward, not the first
    arena's the league has started over in, and the claim pays what was offered."""
    server = RoadServer(work)
    stops.append(server.stop)
    c = log_in(work, server, "Dia")
    clients.append(c)
    home(c)
    c.quit()
    clients.clear()
    diamond = built_arena(DIAMOND)
    inside = 100
    total = diamond["totalStarPrevArena"] * TROPHIES_PER_STAR + inside
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        if db.execute("UPDATE player_profiles SET total_trophie = ?, arena = ?, trophie_in_arena = ?, ticket = ? "
                      "WHERE player_id = ?", (total, DIAMOND, inside, TICKETS, c.player)).rowcount != 1:
            raise AssertionError("the server holds no player %s" % c.player)
    said = server.command("season", "end", "1")
    ends = int(said.split(" ends at ")[1])
    # Away until the season has ended, by the server's clock (a bounded wait).
    while time.time() < ends + 2:
        time.sleep(1)

    c = log_in(work, server, "Dia", run="dia_after")
    clients.append(c)
    start = coins(c.logged)
    # The top bar shows the server's tickets beside its coins.
    shown = c.until("home: shown, ")
    if " %d tickets," % TICKETS not in shown:
        raise AssertionError("the top bar does not show the server's %d tickets: %r" % (TICKETS, shown))
    c.send("wait-gone sliderLoading 30")
    offered = c.said_since(0, "home: season reward offered, ")
    expected = "%d coins, %d gems, %s" % (diamond["arenaReward"]["coin"], diamond["arenaReward"]["gem"],
                                         diamond["localizedRankName"])
    if offered.split("offered, ", 1)[1] != expected:
        raise AssertionError("the log-in after the end offers %r, not Diamond's %r" % (offered, expected))
    c.send("wait 0.6")
    c.shot("season_reward_diamond")
    c.tap("btnClaim")
    paid = c.until("home: season reward paid, ")
    if paid.split("paid, ", 1)[1] != expected:
        raise AssertionError("the popup offered %r and the server paid %r" % (offered, paid))
    c.send("wait 0.6")
    c.shot("season_reward_diamond_paid")
    c.tap("btnOk")
    mark = len(c.seen)
    relogged = c.said_since(mark, "account: logged in as ")
    if coins(relogged) != start + diamond["arenaReward"]["coin"]:
        raise AssertionError("logged in with %d coins after Diamond's reward on %d" % (coins(relogged), start))
    home(c)
    c.quit()
    clients.clear()
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        arena, star, kept = db.execute("SELECT arena, star, trophie_in_arena FROM player_profiles WHERE player_id = ?",
                                       (c.player,)).fetchone()
    if (arena, star, kept) != (1, 0, inside):
        raise AssertionError("the new season starts in arena %d with %d stars and %d trophies, not (1, 0, %d)"
                             % (arena, star, kept, inside))
    print("season_end: a Diamond player away at the end was offered and paid %s; the league starts over in the "
          "first arena with its %d trophies and no stars" % (expected, kept))
    return 0


def season_ends(work, clients, stops):
    season_end_closes_ranked_play(work, clients, stops)
    season_reward_paid_once(work, clients, stops)
    return season_ended_while_away(work, clients, stops)


if __name__ == "__main__":
    run_online("season_end", season_ends)
