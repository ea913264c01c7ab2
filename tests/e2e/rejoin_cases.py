"""Coming back into a live match, with real clients on the real road (logged in, matched by the backend) and a
real server on loopback.

1. A party of two; the process of the player who is not the room's master is killed while the match is on and
   started again on its data folder. It logs in, its login check finds the match it kept, the backend hands it a
   ticket for that room while the match runs, and the reconnect loading rejoins it from the master's snapshot;
   both then end the match on the same scores.
2. The same, with the master silent while the rejoin asks for its snapshot (its process is stopped): the rejoin
   waits its six seconds, simulates the match again from tick 0, and both end on the same scores.
3. One player alone; the server (backend and relay) is stopped while the match is on, and started again. The
   lost-link dialog's OK logs in again once the backend is back, but the room the device kept went with the old
   relay: the reconnect loading ends in the start-up road, with no hang and no crash.

Each case is a test of its own (rejoin_*_test.py), so that the three can run side by side."""

import os
import signal

from online_road import (MATCH_SECONDS, RoadServer, listen, log_in, one_match, paid, play, plays_on, shot_taken,
                         shots, until_all)

# Play before the link goes: the match is under way by then. Both players walk on to the end, as a player left
# standing is warned and, still away, banned from battles.
PLAY_BEFORE_CUT_SECONDS = 12

PLAYS_TO_THE_END = """wait-for fire 120
wait 5
key D
key Space
hold W
wait-for btnNext 500
let-go W
wait 1.5
screenshot results.png
"""
COMES_BACK = """wait-for fire 60
hold W
wait 10
screenshot back.png
wait-for btnNext 500
let-go W
wait 1.5
screenshot results.png
"""
# The dialog is shot once it has faded in; its OK waits on the loading screen for the backend to come back.
LOSES_THE_SERVER = """wait-for canvasOkButton 300
wait 1
screenshot lost.png
tap btnOk
"""


def scores(line):
    got = paid(line)
    return got["blue"], got["red"], got["places"]


def rejoin(work, clients, stops, silence_master):
    """A party of two whose member that is not the master is killed and comes back; answers the rejoin's line."""
    server = RoadServer(work)
    stops.append(server.stop)
    players, room = one_match(work, server, ["Ayla", "Brann"], party=True)
    clients.extend(players)
    starts = until_all(players, "online: room ", 120)
    master = next(c for c in players if starts[c.name].endswith(", master"))
    lost = next(c for c in players if c is not master)
    seat = starts[lost.name].split(", slot ")[1].split(",")[0]
    play(master, shots(master, PLAYS_TO_THE_END))
    play(lost, PLAYS_TO_THE_END)
    plays_on(lost, PLAY_BEFORE_CUT_SECONDS)
    lost.kill()
    back = log_in(work, server, "Brann" if lost.name == "brann" else "Ayla", run=lost.name + "-back")
    clients.append(back)
    back.until("online: rejoining room %s" % room)
    if silence_master:
        # Back in the room, the rejoin asks the master for its frame: the master says nothing until the
        # rejoin has given up on it, well within the link's ten seconds of allowed silence.
        back.until("online: in room")
        master.process.send_signal(signal.SIGSTOP)
        try:
            rejoined = back.until("online: rejoined", 9)
        finally:
            master.process.send_signal(signal.SIGCONT)
    else:
        rejoined = back.until("online: rejoined")
    again = back.until("online: room ")
    if ", slot %s," % seat not in again:
        raise AssertionError("the rejoin takes its seat (%s) back: %s" % (seat, again))
    back.name = lost.name
    play(back, shots(back, COMES_BACK))
    logged = [scores(listen(c, "online: paid ", MATCH_SECONDS)) for c in (master, back)]
    for c in (master, back):
        shot_taken(c, "results.png", 30)
    shot_taken(back, "back.png")
    if logged[0] != logged[1]:
        raise AssertionError("the devices disagree: %s and %s" % tuple(logged))
    print("rejoin: %s came back to room %s (%s); both logged %s" % (lost.name, room, rejoined, logged[0][:2]))
    return rejoined


def rejoin_by_snapshot(work, clients, stops):
    rejoined = rejoin(work, clients, stops, silence_master=False)
    if rejoined == "online: rejoined from tick 0":
        raise AssertionError("the rejoin starts from the master's snapshot: %s" % rejoined)
    return 0


def rejoin_from_tick_zero(work, clients, stops):
    rejoined = rejoin(work, clients, stops, silence_master=True)
    if rejoined != "online: rejoined from tick 0":
        raise AssertionError("without the master's answer the rejoin starts from tick 0: %s" % rejoined)
    return 0


def rejoin_without_server(work, clients, stops):
    server = RoadServer(work)
    stops.append(server.stop)
    players, room = one_match(work, server, ["Corin"])
    clients.extend(players)
    device = players[0]
    device.until("online: room ", 120)
    play(device, shots(device, LOSES_THE_SERVER))
    plays_on(device, PLAY_BEFORE_CUT_SECONDS)
    server.stop()
    shot_taken(device, "lost.png", 60)
    again = RoadServer(work, port=server.port, backend_port=server.backend_port)
    stops.append(again.stop)
    failed = listen(device, "online: the match could not be rejoined", 120)
    if not failed.endswith("starting over on local data"):
        raise AssertionError("a failed rejoin starts over: %s" % failed)
    device.send("wait 12")
    device.send("screenshot %s_afterwards.png" % os.path.join(work, device.name))
    shot_taken(device, "afterwards.png", 60)
    print("rejoin: room %s lost its server: %s" % (room, failed))
    return 0
