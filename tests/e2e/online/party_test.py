#!/usr/bin/env python3
"""Parties and matchmaking end to end: three real fracas clients, each on a data folder of its own, strict and
headless on the wall clock, against a real fracas-server on loopback, driven line by line through their script
input and read by their `party: ...` and `online: ...` lines.

1. Ayla and Brann open their lobbies from the home screen's battle button and Ayla invites Brann by his player
   id; Brann joins from the invitation popup over his own lobby, which shows Ayla's party (the road's guests
   join from the home screen), and both lobbies show both heroes with the crown on Ayla. Ayla's skill slot opens
   the skill chooser. Brann readies, and his hero picks and skill slots refuse a change. Ayla finds a battle and
   the wait panel comes up on both, with the two players the backend found for them, both searching until Ayla's
   cancel; Ayla queues with the ping her client measured to the realtime node. Ayla's cancel takes the whole
   party back to the lobby, Brann no longer ready. Ayla leaves: the crown moves to Brann. Before that Corin, at
   home, declines an invitation of Ayla's with the block on: Ayla hears the decline, and her next invitation is
   refused as blocked and never reaches him.
2. Ayla, Brann and Corin, each a party of one, queue for team star at once: the backend forms one match of the
   three with bots in the free places; every client prints the same match configuration, and the match plays to
   its result and reward screens.
3. Corin alone, with enough battles for the backend's matchmaking, finds a battle, waits, and gets a match of
   his own filled with bots. Brann invites him there: nothing shows in the match, and Brann hears that the
   invitation did not get through. Once the clients are gone, Corin's match still runs on the backend: on his
   device a bare client can neither make a party nor join another player's, so nobody is placed in two matches.
Screenshots of the lobby, with its pick panels, of the skill chooser and of the wait panel are left in the test's
folder.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import Backend  # noqa: E402
from online_road import (MATCH_SECONDS, RoadServer, invite, lobby_line, listen, members, open_lobby,  # noqa: E402
                         players, run_online, send_invitation, settle, team_star_of_three)

NAMES = ["Ayla", "Brann", "Corin"]


def declined_with_a_block(a, c):
    send_invitation(a, c)
    c.until("party: invited by Ayla")
    rank = c.until("party: inviter Ayla shows ")[len("party: inviter Ayla shows "):]
    if not rank.strip():
        raise AssertionError("the invitation shows no rank of Ayla's")
    c.tap("toglBlockInvite")
    c.send("wait 0.3")
    c.shot("invitation_block")
    c.tap("btnDecline")
    c.until("party: invitations of %s blocked" % a.player)
    a.until("party: invitation answered PARTY_INVITE_REPLY_DECLINE by Corin")
    send_invitation(a, c)
    a.until("party: notice PARTY_INVITE_ERROR_BLOCKED")
    if any(line.startswith("party: invited by") for line in settle(c, 2)):
        raise AssertionError("a blocked invitation reached Corin")


def invitation_and_host_moves(work, a, b, c):
    open_lobby(a, "Ayla")
    declined_with_a_block(a, c)
    open_lobby(b, "Brann")
    seen_a, seen_b = invite(a, b, "Ayla", "Brann")
    for seen in (seen_a, seen_b):
        if "host" not in seen["Ayla"] or "host" in seen["Brann"]:
            raise AssertionError("the crown is Ayla's: %s" % seen)
        if seen["Ayla"][0] != seen_a["Ayla"][0] or seen["Brann"][0] != seen_b["Brann"][0]:
            raise AssertionError("the two lobbies show different heroes: %s %s" % (seen_a, seen_b))
    # A skill slot opens the skill chooser over the lobby.
    a.tap("skill1")
    a.send("wait-for btnCloseSkills")
    a.send("wait 0.6")
    a.shot("skill_chooser")
    a.tap("btnCloseSkills")
    a.send("wait-gone btnCloseSkills")
    b.tap("btnReady")
    lobby_line(a, "Brann:", ":ready")
    # Ready, Brann's picks are greyed and a tap on a hero or a skill slot is refused.
    b.send("wait 0.6")
    b.shot("lobby_ready")
    b.tap("card1")
    b.until("party: notice PARTY_ACTIONS_ERROR_READY")
    b.tap("skill0")
    b.until("party: notice PARTY_ACTIONS_ERROR_READY")
    a.send("wait 0.6")
    a.shot("lobby")
    # The wait: both see it; the host's cancel takes the party back before the queue's bot time runs out.
    # The menu pings the realtime node every two seconds; a loaded machine may let the first go unanswered.
    if not any(line.startswith("online: region ") for line in a.seen):
        a.until("online: region ", 60)
    heard = {x.name: len(x.seen) for x in (a, b)}
    a.tap("btnFind")
    searching = a.until("party: searching TEAM_COLLECT_STAR")
    pings = [int(ms) for ms in re.findall(r" \d+:(\d+)ms", searching)]
    if not pings or not all(1 <= ms < 1000 for ms in pings):
        raise AssertionError("the host queues with the pings it measured to the realtime node: %s" % searching)
    lobby_line(a, "searching")
    lobby_line(b, "searching")
    # Both players are searching while the search runs, and back in the party once it is cancelled.
    for x in (a, b):
        if "party: status FINDING_BATTLE" not in x.seen[heard[x.name]:]:
            x.until("party: status FINDING_BATTLE")
    for x in (a, b):
        found = next((line for line in x.seen[heard[x.name]:] if line.startswith("party: found ")), None)
        found = found or x.until("party: found ")
        if found != "party: found 2/6":
            raise AssertionError("%s's wait shows the party of two found: %s" % (x.name, found))
    a.send("wait 1.2")
    a.shot("wait")
    b.shot("wait_member")
    cancelled = {x.name: len(x.seen) for x in (a, b)}
    a.tap("btnCancel")
    lobby_line(a, "Ayla:", "Brann:", "waiting")
    lobby_line(b, "Ayla:", "Brann:", "waiting")
    for x in (a, b):
        if "party: status IN_PARTY" not in x.seen[cancelled[x.name]:]:
            x.until("party: status IN_PARTY")
    # The cancel takes Brann's readiness back: he readies again for the next search.
    while "ready" in members(lobby_line(a, "Brann:", "waiting"))["Brann"]:
        pass
    # The host leaves: the crown moves to the member who stays.
    a.tap("btnClose")
    moved = members(lobby_line(b, "Brann:", "waiting"))
    while "Ayla" in moved or "host" not in moved["Brann"]:
        moved = members(lobby_line(b, "Brann:", "waiting"))
    b.shot("host_moved")
    return ("Corin declined Ayla with a block, which refused her next invitation; Ayla invited Brann (heroes %s and "
            "%s), readied, searched and cancelled; the crown moved to Brann") % (
        seen_a["Ayla"][0], seen_a["Brann"][0])


PLAY = ["wait-for fire 120", "wait 5", "key W", "wait 0.5", "key D", "key Space", "wait 1", "key A", "key Space",
        "hold W", "wait-for btnNext %d" % MATCH_SECONDS, "let-go W"]


def three_parties_one_match(work, clients):
    a, b, c = clients
    # Brann is in his lobby already; the others open theirs.
    for x, name in ((a, "Ayla"), (c, "Corin")):
        open_lobby(x, name)
    room, configs = team_star_of_three(clients)
    # The match plays out under each client's own script; the lines are read as they come, asking for no waits.
    for x in clients:
        for line in PLAY + ["screenshot " + os.path.join(work, "%s_results.png" % x.name), "tap btnNext",
                            "wait-for btnHome 30 tapping btnOk", "wait 0.5",
                            "screenshot " + os.path.join(work, "%s_rewards.png" % x.name), "tap btnHome", "wait 5"]:
            x.send(line)
    for x in clients:
        listen(x, "home: shown, ", MATCH_SECONDS + 120)
    return "one match of the three parties in room %s: %s" % (room, configs["ayla"].split(" ", 2)[2])


def back_home(c):
    c.send("wait-gone sliderLoading 30")
    # The battle may have brought a new level, whose gift popup stands over the home screen once the battle's
    # experience has flown into the level bar.
    if any(line.startswith("home: level up gift") for line in c.seen + settle(c, 5)):
        c.tap("btnOk")
        c.send("wait 0.5")


def lone_searcher(work, c):
    back_home(c)
    c.tap("btnBattle")
    lobby_line(c, "Corin:", "waiting")
    # The lobby once more, after a match.
    c.send("wait 0.6")
    c.shot("lobby_recent")
    c.tap("btnFind")
    found = c.until("party: match ", 60)
    if ", 1 players," not in found:
        raise AssertionError("the lone searcher's match holds him alone: %s" % found)
    config = c.until("online: configuration ", 120)
    if "1 players and 5 bots" not in config:
        raise AssertionError("the free places of a lone searcher's match are bots: %s" % config)
    return "Corin alone got %s" % config.split(", ", 1)[1]


def invited_in_a_match(b, c):
    back_home(b)
    open_lobby(b, "Brann")
    # Corin's match plays on (walking, so that he is not taken for idle) while Brann invites him.
    c.send("hold W")
    c.send("wait 15")
    send_invitation(b, c)
    b.until("party: invitation answered PARTY_INVITE_REPLY_ERROR by Corin")
    shown = [line for line in settle(c, 1) if line.startswith("party: invited by")]
    c.send("let-go W")
    if shown:
        raise AssertionError("an invitation showed in Corin's match: %s" % shown)
    return "Brann's invitation did not reach Corin in his match and Brann heard so"


def no_second_match(work, server):
    """Corin's match runs on: from his device, neither a party of his own nor another player's takes him."""
    def logged_in(device):
        backend = Backend(server.backend_port)
        backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": device}})
        return backend

    other = logged_in("party-test-stranger")
    party = other.event("CreateParty", {"isTestMode": 0, "gameMode": "RANKED", "region": 1}, "stranger-create")
    with open(os.path.join(work, "corin", "device_id"), encoding="utf-8") as f:
        corin = logged_in(f.read().strip())
    made = corin.event("CreateParty", {"isTestMode": 0, "gameMode": "RANKED", "region": 1}, "second-create")
    joined = corin.event("JoinParty", {"teamId": party["scriptData"]["teamId"], "regions": {}}, "second-join")
    for what, reply in (("a new party", made), ("another player's party", joined)):
        if reply.get("error", {}).get("error") != "-10":
            raise AssertionError("Corin, in a running match, got into %s: %s" % (what, reply))
    return "Corin, still in his match, was refused a party of his own and another's (-10)"


def test(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    clients.extend(players(work, server, NAMES))
    said = [invitation_and_host_moves(work, *clients)]
    said.append(three_parties_one_match(work, clients))
    said.append(lone_searcher(work, clients[2]))
    said.append(invited_in_a_match(clients[1], clients[2]))
    for c in clients:
        c.quit()
    clients.clear()
    said.append(no_second_match(work, server))
    print("party: " + "; ".join(said))
    return 0


if __name__ == "__main__":
    run_online("party", test)
