#!/usr/bin/env python3
"""A custom battle end to end: two real fracas clients, each on a data folder of its own, strict and headless on
the wall clock, against a real fracas-server on loopback, driven through their script input and read by their
`party: custom ...` and `online: ...` lines.

Ayla opens a custom battle from its button beside Battle and invites Brann by his player id; Brann joins from the
invitation popup and is seated on red, the emptier side, then switches to blue beside Ayla. The host changes the
arena, fills the free places with bots (one blue, three red), Brann readies and Ayla starts: both clients enter
one match of two players and four bots, each on blue, and play it to its results, which pay nothing. Both press play
again on the result screen, where its seconds count down: the party that played comes back whole into its custom
lobby, Brann to ready again once the party's seconds to come back are over (a ready pressed before only says to
wait). They play the battle once more; this time neither plays again, and once the seconds run
out each leaves the party and the button goes grey. Screenshots of the
lobbies before and after, of the results and of the greyed play again are left in the test's folder, with the
game-mode choice and Brann's invitation.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from online_road import (MATCH_SECONDS, RoadServer, listen, play_starts_after_loading, players, run_online,  # noqa: E402
                         send_invitation, until_all)
from party_test import PLAY  # noqa: E402


def custom_line(c, *wanted, seconds=30):
    """The next custom lobby line that holds every text of `wanted`."""
    while True:
        line = c.until("party: custom", seconds)
        if all(w in line for w in wanted):
            return line


def sides(line):
    """("blue places", "red places") of a "party: custom blue A:HERO:host,bot,- red B:HERO,-,-, arena 3, ..." line."""
    body = line[len("party: custom blue "):]
    blue, rest = body.split(" red ", 1)
    red = rest.split(", arena ", 1)[0]
    return blue, red


def lobby_and_sides(work, a, b):
    a.tap("btnMode")
    a.send("wait 0.6")
    a.shot("game_mode")
    a.send("key Escape")
    a.send("wait 0.4")
    a.tap("btnCustomBattle")
    custom_line(a, "Ayla:", ":host", "waiting")
    send_invitation(a, b)
    b.until("party: invited by Ayla")
    b.until("party: inviter Ayla shows ")
    b.send("wait 0.6")
    b.shot("custom_invitation")
    b.tap("btnAccept")
    # The joiner takes the emptier side; both lobbies show the same places.
    blue, red = sides(custom_line(b, "Ayla:", "Brann:"))
    if not blue.startswith("Ayla:") or not red.startswith("Brann:"):
        raise AssertionError("Brann joins on red beside nobody: blue %s, red %s" % (blue, red))
    custom_line(a, "Brann:")
    # Brann chooses blue; the host sees him move.
    b.tap("btnChangeTeam")
    blue, red = sides(custom_line(a, "Ayla:", "Brann:", "red -,-,-"))
    if "Brann:" not in blue:
        raise AssertionError("Brann moved to blue: %s / %s" % (blue, red))
    custom_line(b, "red -,-,-")
    # The arena chosen reaches the member; the free places are bots'.
    a.tap("btnChangeArena")
    a.send("wait 0.6")
    a.tap("chooseBtn")
    custom_line(b, "arena 1")
    a.tap("btnAddBots")
    line = custom_line(b, "bot red bot,bot,bot")
    blue, red = sides(line)
    if blue.count("bot") != 1 or red != "bot,bot,bot":
        raise AssertionError("one bot on blue and three on red: %s" % line)
    custom_line(a, "bot red bot,bot,bot")
    b.tap("btnReady")
    custom_line(a, "Brann:", ":ready")
    a.send("wait 0.6")
    a.shot("custom_host")
    b.send("wait 0.3")
    b.shot("custom_member")
    return "Brann joined Ayla's custom battle on red, moved to blue, and four bots filled the free places"


def the_match(work, clients):
    a, b = clients
    a.tap("btnFind")
    found = until_all(clients, "party: match ", 60)
    rooms = {line.split(" room ")[1] for line in found.values()}
    if len(rooms) != 1 or any(", 2 players," not in line for line in found.values()):
        raise AssertionError("the two are not in one match of their own: %s" % found)
    configs = until_all(clients, "online: configuration ", 120)
    if len(set(configs.values())) != 1:
        raise AssertionError("the clients disagree on the match's configuration: %s" % configs)
    if "2 players and 4 bots" not in configs["ayla"]:
        raise AssertionError("two players and four bots: %s" % configs["ayla"])
    placed = until_all(clients, "online: sides", 30)
    for name, line in placed.items():
        if line != "online: sides, mine 1, blue 2 players and 1 bots, red 0 players and 3 bots":
            raise AssertionError("%s is not where the lobby put the sides: %s" % (name, line))
    play_starts_after_loading(clients)
    for x in clients:
        # The result screen offers the play again, its seconds counting down over it.
        for line in PLAY + ["wait-for btnPlayAgain 30 tapping btnOk", "wait 0.5",
                            "screenshot " + os.path.join(work, "%s_results.png" % x.name), "tap btnPlayAgain",
                            "wait 5"]:
            x.send(line)
    # Play again: the party that played comes back whole, in its custom lobby, on the sides it played.
    party = None
    for x in clients:
        regrouped = listen(x, "party: regrouped in ", MATCH_SECONDS + 120)
        if not regrouped.endswith(" with 2 players"):
            raise AssertionError("%s regrouped alone: %s" % (x.name, regrouped))
        party = party or regrouped.split(" ")[3]
        if party not in regrouped:
            raise AssertionError("the two regrouped in two parties: %s / %s" % (party, regrouped))
    for x in clients:
        line = custom_line(x, "Ayla:", "Brann:", seconds=30)
        blue, red = sides(line)
        if "Ayla:" not in blue or "Brann:" not in blue or red != "bot,bot,bot" or ":ready" in line:
            raise AssertionError("%s: the regrouped lobby is not the one played, or Brann is still ready: %s" %
                                 (x.name, line))
        if "Ayla:" not in [p.split(":")[0] + ":" for p in blue.split(",") if p.endswith(":host")] or \
                ", arena 1," not in line:
            raise AssertionError("%s: the regrouped lobby keeps its host and the arena it chose: %s" % (x.name, line))
        x.send("wait 0.6")
        x.shot("custom_again_" + x.name)
    # Played for its own sake: the battle end pays neither player anything.
    with open(os.path.join(work, "server.txt"), encoding="utf-8") as f:
        paid = [line for line in f if "battle end of player" in line and rooms.copy().pop() in line]
    if len(paid) != 2 or any("a custom battle pays nothing" not in line for line in paid):
        raise AssertionError("each player's battle end of the custom battle pays nothing: %s" % paid)
    return ("one custom match in room %s, both on blue with a bot, three bots on red, played to the results; "
            "play again brought both back into party %s" % (rooms.pop(), party))


def the_seconds_run_out(work, clients):
    a, b = clients
    # The seconds the regrouped party had to come back hold the member's ready and the host's find alike: a press
    # meanwhile only says to wait.
    b.tap("btnReady", 'party: notice "Please wait for other players"')
    b.send("wait 16")
    b.tap("btnReady")
    custom_line(a, "Brann:", ":ready")
    a.tap("btnFind")
    until_all(clients, "online: configuration ", 120)
    play_starts_after_loading(clients)
    # Neither plays again: the seconds run out on both result screens.
    for x in clients:
        for line in PLAY + ["wait-for btnPlayAgain 30 tapping btnOk", "wait 20"]:
            x.send(line)
    listen(b, "party: play again open for 15 s", MATCH_SECONDS + 60)
    opened = time.monotonic()
    ran_out = listen(b, "party: left the custom battle's party ", 30)
    waited = time.monotonic() - opened
    if not ran_out.endswith(" as its play-again seconds ran out"):
        raise AssertionError("Brann left the party otherwise: %s" % ran_out)
    if waited < 14:
        raise AssertionError("Brann's party was left %.1f s into its 15 play-again seconds" % waited)
    b.send("wait 0.5")
    b.shot("custom_play_again_over")
    also = listen(a, "party: left the custom battle's party ", 60)
    if not also.endswith(" as its play-again seconds ran out"):
        raise AssertionError("Ayla left the party otherwise: %s" % also)
    return "played again; the play-again seconds ran out on both, which left the party (%.0f s after they opened)" % waited

def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    # The custom battle opens with the game-mode choice, at level 3.
    clients.extend(players(work, server, ["Ayla", "Brann"], level=3))
    said = [lobby_and_sides(work, *clients), the_match(work, clients), the_seconds_run_out(work, clients)]
    for c in clients:
        c.quit()
    clients.clear()
    print("custom battle: " + "; ".join(said))
    return 0


if __name__ == "__main__":
    run_online("custom_battle", test)
