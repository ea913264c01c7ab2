"""Losing the link of a live match, with real game processes and a real room server on loopback.

1. Two players of one party; the second plays through a UDP relay of this test, which cuts its link while the
   match is on. That process shows the lost-link dialog, and its OK resets the game, whose login check finds
   the stored match: the reconnect loading rejoins it in the same process, from the master's snapshot; both
   processes then end the match on the same scores.
2. The same, with the master silent while the rejoin asks for its snapshot (its process is stopped): the rejoin
   waits its six seconds, simulates the match again from tick 0, and both end on the same scores.
3. One player alone; the server is stopped while the match is on. The dialog's OK finds no server, and the
   reconnect loading ends in the start-up road on local data: a new match on screen, no hang and no crash.

Each case is a test of its own (rejoin_*_test.py), so that the three can run side by side."""

import signal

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
LOSES_AND_REJOINS = """wait-for canvasOkButton 300
wait 1
screenshot lost.png
tap btnOk
wait-for fire 60
hold W
wait 10
screenshot back.png
wait-for btnNext 500
let-go W
screenshot results.png
"""
# The dialog is shot once it has faded in. The dial to the stopped server takes its time to fail while the frames
# go on; the match on local data follows.
LOSES_THE_SERVER = """wait-for canvasOkButton 300
wait 1
screenshot lost.png
tap btnOk
wait 12
screenshot afterwards.png
"""


def logged_scores(device):
    b = device.last_battle()
    return (b["totalScoreBlue"], b["totalScoreRed"],
            [(p["teamId"], p["heroId"], p["star"], p["kill"], p["die"], p["assist"]) for p in b["listPlayers"]])


def rejoin(online, party, silence_master):
    """A party of two whose second player loses its link and rejoins; answers the rejoin's line."""
    relay = online.relay()
    # The first in the room is its master, and keeps its link.
    master = online.device("ayla", PLAYS_TO_THE_END, party, 2)
    master.line("online: in room")
    lost = online.device("brann", LOSES_AND_REJOINS, party, 2, through=relay)
    if not master.line("online: room").endswith(", master"):
        raise AssertionError("the first in is the master")
    lost.line("online: room")
    lost.wait_quietly(PLAY_BEFORE_CUT_SECONDS)
    relay.cut()
    if silence_master:
        # Back in the room, the rejoin asks the master for its frame: the master says nothing until the
        # rejoin has given up on it, well within the link's ten seconds of allowed silence.
        lost.line("online: in room")
        master.process.send_signal(signal.SIGSTOP)
        try:
            rejoined = lost.line("online: rejoined", timeout=9)
        finally:
            master.process.send_signal(signal.SIGCONT)
    else:
        rejoined = lost.line("online: rejoined")
    again = lost.line("online: room")
    if "slot 1 of 2" not in again:
        raise AssertionError("the rejoin takes its seat back: %s" % again)
    for d in (master, lost):
        d.finish()
        d.shot("results.png")
    # The way back in is the reconnect loading's: its realtime step names the stored room.
    if not any(line.startswith("online: rejoining room %s" % party) for line in lost.out):
        raise AssertionError("the rejoin goes through the reconnect loading:\n%s" % "".join(lost.out))
    lost.shot("lost.png")
    lost.shot("back.png")
    if logged_scores(master) != logged_scores(lost):
        raise AssertionError("the devices disagree: %s and %s" % (logged_scores(master), logged_scores(lost)))
    return rejoined, "rejoined (%s); both logged %s" % (rejoined, logged_scores(lost)[:2])


def rejoin_by_snapshot(online):
    rejoined, said = rejoin(online, "rejoin-test", silence_master=False)
    if rejoined == "online: rejoined from tick 0":
        raise AssertionError("the rejoin starts from the master's snapshot: %s" % rejoined)
    return said


def rejoin_from_tick_zero(online):
    rejoined, said = rejoin(online, "rejoin-silent", silence_master=True)
    if rejoined != "online: rejoined from tick 0":
        raise AssertionError("without the master's answer the rejoin starts from tick 0: %s" % rejoined)
    return said


def rejoin_without_server(online):
    device = online.device("corin", LOSES_THE_SERVER, "alone", 1)
    device.line("online: room")
    device.wait_quietly(PLAY_BEFORE_CUT_SECONDS)
    online.server.stop()
    failed = device.line("online: the match could not be rejoined")
    if not failed.endswith("starting over on local data"):
        raise AssertionError("a failed rejoin starts over: %s" % failed)
    device.finish()
    device.shot("lost.png")
    device.shot("afterwards.png")
    return failed
