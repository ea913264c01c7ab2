"""Coming back into a live match, with real clients on the real road (logged in, matched by the backend) and a
real server on loopback.

1. A party of two; the process of the player who is not the room's master is killed while the match is on (the
   master is told that its mate left) and started again on its data folder. It logs in, its login check finds the match it kept, the backend hands it a
   ticket for that room while the match runs, and the reconnect loading rejoins it from the master's snapshot;
   both then end the match on the same scores.
2. The same player's process is frozen (SIGSTOP) instead, long enough for the relay to drop it: woken, it shows
   the lost-link dialog, whose OK resets the game, logs in again and takes the same road back, while the master
   is silent (its process is stopped) as the rejoin asks for its snapshot: the rejoin waits its six seconds,
   simulates the match again from tick 0, and both end on the same scores.
3. As 1, with the master silent as in 2: the process started again catches up from tick 0 on every tick the
   relay has fixed, well within the relay's packet and byte rates, and both end on the same scores.
4. One player alone; the server (backend and relay) is stopped while the match is on. The lost-link dialog's OK
   finds no backend to log in to, and after its retries the game says so and asks whether to play on without an
   account; its quit ends the game cleanly: no hang and no crash.
5. The same, and the dialog's Play: the game goes on on the device's own data to the home screen, and does not
   log in again to fail and ask again.

Each case is a test of its own (rejoin_*_test.py), so that they can run side by side."""

import os
import signal
import time

from online_road import (MATCH_SECONDS, RoadServer, listen, log_in, one_match, paid, play, plays_on, settle,
                         shot_taken, shots, until_all)

# Play before the link goes: the match is under way by then. Both players walk on to the end, as a player left
# standing is warned and, still away, banned from battles.
PLAY_BEFORE_CUT_SECONDS = 12

STARTS_PLAYING = """wait-for fire 120
wait 5
key D
key Space
hold W
"""
PLAYS_ON_TO_THE_END = """wait-for btnNext 500
let-go W
wait 1.5
screenshot results.png
"""
PLAYS_TO_THE_END = STARTS_PLAYING + PLAYS_ON_TO_THE_END
COMES_BACK = """wait-for fire 60
hold W
wait 10
screenshot back.png
wait-for btnNext 500
let-go W
wait 1.5
screenshot results.png
"""
# Frozen past the relay's ten seconds of allowed silence, the player is woken to the lost-link dialog. It walks
# until then, so that the only dialog it meets is that one (a player left standing is warned after ten seconds).
FROZEN_SECONDS = 14
# The master's screen is shot once its mate's leaving shows: its notice is up for two seconds, so the shot waits on
# the screen, not on the test's reading of the line that tells of it.
MATE_LEFT_SHOT = """wait-for-text-within 120 left the match
wait 0.4
screenshot mate_left.png
"""
LOSES_AND_COMES_BACK = """wait-for fire 120
hold W
wait-for canvasOkButton 300
let-go W
wait 1
screenshot lost.png
tap btnOk
""" + COMES_BACK
# The dialog is shot once it has faded in; its OK logs in again, which fails while the server is gone.
LOSES_THE_SERVER = """wait-for canvasOkButton 300
wait 1
screenshot lost.png
tap btnOk
"""


def scores(line):
    got = paid(line)
    return got["blue"], got["red"], got["places"]


def rejoin(work, clients, stops, frozen, silent_master):
    """A party of two whose member that is not the master is killed and started again (or, `frozen`, stopped
    until the relay drops it), with the master silent while it comes back if `silent_master`; answers the
    rejoin's line."""
    server = RoadServer(work)
    stops.append(server.stop)
    players, room = one_match(work, server, ["Ayla", "Brann"], party=True)
    clients.extend(players)
    starts = until_all(players, "online: room ", 120)
    master = next(c for c in players if starts[c.name].endswith(", master"))
    lost = next(c for c in players if c is not master)
    seat = starts[lost.name].split(", slot ")[1].split(",")[0]
    # Killed, the mate is told of on the master's screen; the master plays on once it has been shot.
    told = not frozen and not silent_master
    play(master, shots(master, STARTS_PLAYING + MATE_LEFT_SHOT if told else PLAYS_TO_THE_END))
    play(lost, shots(lost, LOSES_AND_COMES_BACK if frozen else PLAYS_TO_THE_END))
    if told:
        # The master's script is dry meanwhile: it is kept running here.
        settle(master, PLAY_BEFORE_CUT_SECONDS)
    else:
        plays_on(lost, PLAY_BEFORE_CUT_SECONDS)
    if frozen:
        lost.process.send_signal(signal.SIGSTOP)
        time.sleep(FROZEN_SECONDS)
        lost.process.send_signal(signal.SIGCONT)
        back = lost
    else:
        lost.kill()
        if told:
            left = until_all([master], "online: slot ", 30)[master.name]
            if left != "online: slot %s left the match, a mate" % seat.split()[0]:
                raise AssertionError("the master is told that its mate in slot %s left: %s" % (seat, left))
            play(master, shots(master, PLAYS_ON_TO_THE_END))
        back = log_in(work, server, "Brann" if lost.name == "brann" else "Ayla", run=lost.name + "-back")
        clients.append(back)
    back.until("online: rejoining room %s" % room)
    if silent_master:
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
    if not frozen:
        back.name = lost.name
        play(back, shots(back, COMES_BACK))
    logged = [scores(listen(c, "online: paid ", MATCH_SECONDS)) for c in (master, back)]
    for c in (master, back):
        shot_taken(c, "results.png", 30)
    shot_taken(back, "back.png")
    if told:
        shot_taken(master, "mate_left.png")
    if frozen:
        shot_taken(back, "lost.png")
    if logged[0] != logged[1]:
        raise AssertionError("the devices disagree: %s and %s" % tuple(logged))
    print("rejoin: %s came back to room %s (%s); both logged %s" % (lost.name, room, rejoined, logged[0][:2]))
    return rejoined


def rejoin_by_snapshot(work, clients, stops):
    rejoined = rejoin(work, clients, stops, frozen=False, silent_master=False)
    if rejoined == "online: rejoined from tick 0":
        raise AssertionError("the rejoin starts from the master's snapshot: %s" % rejoined)
    return 0


def rejoin_from_tick_zero(work, clients, stops):
    rejoined = rejoin(work, clients, stops, frozen=True, silent_master=True)
    if rejoined != "online: rejoined from tick 0":
        raise AssertionError("without the master's answer the rejoin starts from tick 0: %s" % rejoined)
    return 0


def restarted_from_tick_zero(work, clients, stops):
    rejoined = rejoin(work, clients, stops, frozen=False, silent_master=True)
    if rejoined != "online: rejoined from tick 0":
        raise AssertionError("without the master's answer the rejoin starts from tick 0: %s" % rejoined)
    with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
        dropped = [line for line in f if "over its packet or byte rate" in line]
    if dropped:
        raise AssertionError("the catch-up kept within the relay's rates: %s" % dropped[0])
    return 0


def loses_the_server(work, clients, stops):
    """One player alone in a match whose server goes; answers the device, on the failed log-ins' dialog, and the
    match's room."""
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
    asked = device.until("account: dialog ", 120)
    if asked != "account: dialog DIALOG_411":
        raise AssertionError("the failed log-ins are told with their dialog: %s" % asked)
    device.send("wait 0.6")
    device.send("screenshot %s_no_login.png" % os.path.join(work, device.name))
    return device, room


def rejoin_without_server(work, clients, stops):
    device, room = loses_the_server(work, clients, stops)
    device.send("tap btnNo")
    code = device.process.wait(timeout=60)
    if code != 0:
        raise AssertionError("the dialog's quit ends the game cleanly, not with %d:\n%s" % (code, device.tail()))
    shot_taken(device, "no_login.png")
    print("rejoin: room %s lost its server; the failed log-ins asked and the game quit" % room)
    return 0


def plays_on_without_server(work, clients, stops):
    """The same, with the dialog's Play: the game goes on on the device's own data, home, and asks no more."""
    device, room = loses_the_server(work, clients, stops)
    device.send("tap btnYes")
    shown = device.until("home: shown, ", 120)
    device.send("wait 8")
    device.send("screenshot %s_local.png" % os.path.join(work, device.name))
    shot_taken(device, "local.png", 60)
    asked = [line for line in device.seen if line == "account: dialog DIALOG_411"]
    if len(asked) != 1:
        raise AssertionError("Play goes on without logging in again, which would fail and ask again: %d asks"
                             % len(asked))
    print("rejoin: room %s lost its server; Play went on on local data (%s)" % (room, shown))
    return 0
