#!/usr/bin/env python3
"""The season's last minutes close ranked play, on a real fracas-server whose operator moved the running season's
end four minutes ahead (`fracas-server season end 4`): a player who logs in then and finds a battle sees the
season's end dialog (DIALOG_001) in place of a search, its OK takes the player out of the party, and the backend,
asked by a bare client all the same, refuses the queue (`seasonEnding`). The client is strict and headless, on a
wide phone's window (2340x1080); the lobby and the dialog are left as screenshots."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import Backend  # noqa: E402
from online_road import RoadServer, home, log_in, open_lobby, run_online  # noqa: E402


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


if __name__ == "__main__":
    run_online("season_end", season_end_closes_ranked_play)
