#!/usr/bin/env python3
"""A party's host moves the party to another region, on a real fracas-server: the host is a bare backend client,
the member Ayla a real client (strict, headless, on a wide phone's window of 2340x1080) that joins from the
invitation popup. The host's ChangePartyRegion reaches Ayla as the region dialog (DIALOG_008) naming the region
and her last ping to it; staying (its second button) takes her out of the party, which the host hears. Invited
again, she follows the host (its first button), and the party keeps her. The dialog is left as a screenshot."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import Backend  # noqa: E402
from online_road import RoadServer, home, log_in, run_online  # noqa: E402

# The region the host moves the party to: asia, which the test's relay does not serve, and so no ping was measured.
REGION = 2


def joined_by_invitation(host, c, turn):
    """A new party of the bare host's, which Ayla joins from the invitation popup; its id."""
    party = host.event("CreateParty", {"isTestMode": 0, "gameMode": "RANKED", "region": 1},
                       "create-" + turn)["scriptData"]["teamId"]
    invited = host.event("InviteParty", {"teamId": party, "otherId": c.player, "gameMode": 0, "inGameMode": 0},
                         "invite-" + turn)
    if "error" in invited:
        raise AssertionError("the invitation was refused: %s" % invited)
    c.until("party: invited by ")
    # The popup settles before its button takes a tap.
    c.send("wait-for btnAccept 10")
    c.send("wait 0.6")
    c.tap("btnAccept")
    joined = host.push("JoinParty")
    if joined["playerId"] != c.player:
        raise AssertionError("someone else joined the host's party: %s" % joined)
    return party


def moved(host, c, party, turn):
    """The host moves the party; Ayla's dialog names the region and the ping it takes to reach it."""
    changed = host.event("ChangePartyRegion", {"teamId": party, "regionCode": REGION}, "region-" + turn)
    if "error" in changed:
        raise AssertionError("the host could not move its party: %s" % changed)
    c.until("party: the host moved the party to ASIA")
    c.send("wait-for btnNo 10")
    c.send("wait-for-text Change Region")
    c.send("wait-for-text Your connection to ASIA is slow (1000 ms). Switch to a closer region?")


def host_moves_the_party(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    c = log_in(work, server, "Ayla", size="2340x1080")
    clients.append(c)
    home(c)
    host = Backend(server.backend_port)
    host.request({"kind": "login", "attributes": {"method": "device", "deviceId": "region-host"}})

    party = joined_by_invitation(host, c, "stay")
    moved(host, c, party, "stay")
    c.send("wait 0.6")
    c.shot("host_region")
    c.tap("btnNo")
    left = host.push("LeaveParty")
    if left["playerId"] != c.player:
        raise AssertionError("the member who stayed behind did not leave the party: %s" % left)

    party = joined_by_invitation(host, c, "follow")
    moved(host, c, party, "follow")
    c.tap("btnYes", "party: following the party to region %d" % REGION)
    c.send("wait-gone btnYes")
    c.send("wait 1")
    # The host looks the member up: she is still in its party, and her profile says so.
    profile = host.event("GetPlayerProfile", {"id": c.player, "isFullProfile": 0}, "profile")
    if any(p["code"] == "LeaveParty" for p in host.pushes):
        raise AssertionError("the member who followed the host left the party")
    status = profile["scriptData"]["playerProfile"]["profile"]["statusPlaying"]
    if status != 3:
        raise AssertionError("the member's profile does not show her in a party (IN_PARTY 3): %s" % status)
    c.quit()
    clients.clear()
    print("host_region: the member saw DIALOG_008 for ASIA; staying left the party, following kept it")
    return 0


if __name__ == "__main__":
    run_online("host_region", host_moves_the_party)
