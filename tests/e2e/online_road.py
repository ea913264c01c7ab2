"""The road of real players into an online match, as the end-to-end tests walk it: each client, on a data folder
of its own past the tutorial, logs in to the test's fracas-server on loopback, opens the party lobby from the home
screen's battle button, parties up by invitation (or stays a party of one), and its host finds a battle; the
backend's matchmaking forms the match and every client sets out for the room its ticket names. The clients are
strict and headless on the wall clock and driven line by line through their script input."""

import contextlib
import json
import os
import queue
import re
import signal
import subprocess
import time

from account_client import mark_rename_offered, player_of, run_test
from game_process import SOURCE, Backend, RealtimeNode, Server, run
from home_test import HomeClient, HomeServer

SIZE = "1280x720"
# A match of team star lasts about two and a half minutes, its result and rewards some seconds more.
MATCH_SECONDS = 400


def seed(data, name, level=1):
    """An offline file past the tutorial with five local battles and the trophies of its three wins, at the profile
    level given: the player's first login uploads it, and with more than the first battles behind it the player is
    matched on the backend (and a loss has trophies to take). The device has had the home's rename offer already."""
    os.makedirs(data, exist_ok=True)
    record = {"record": "UserDataFakeModel", "data": {
        "isPassTutorial": True, "stepTutorial": 9,
        "mainDataFake": {"playerName": name, "coin": 100, "gem": 10, "totalTrophie": 60, "trophieInCurrentArena": 60,
                         "level": level, "playerMatch": {"battle": 5, "win": 3, "defeat": 2}}}}
    with open(os.path.join(data, "playerDataFake.dat"), "w", encoding="utf-8") as f:
        json.dump(record, f)
    mark_rename_offered(data)


class RoadServer(HomeServer):
    """The test's server on SQLite in its folder, with any other options given, listing the built client's
    version."""

    def __init__(self, work, options=()):
        self.database = None
        Server.__init__(self, work, list(options))
        self.command("versions", "1000")
        # A loaded test machine answers a loopback ping through a busy frame loop in a few hundred milliseconds,
        # which the game's own acceptance (170 ms) would take for no region at all.
        self.command("config", "set", "pingAccept", "1000")


def log_in(work, server, name, run=None, size=SIZE, level=1):
    """`name`'s client, logged in (its first login moves the seeded offline file, at `level`, to a new account) and
    on the home screen, at the window size `size`. `run` names the start, so that a player started again keeps its
    data folder and gets new logs."""
    data = os.path.join(work, name.lower())
    first = not os.path.exists(data)
    if first:
        seed(data, name, level)
    c = HomeClient(work, run or name.lower(), data, server, size)
    c.data = data
    if first:
        c.until("account: dialog DIALOG_822")
        c.send("tap btnOk")
    c.logged = c.until("account: logged in as ")
    c.player = player_of(c.logged)
    return c


def home(c):
    c.until("home: shown, ")
    c.send("wait-gone sliderLoading 30")


def players(work, server, names, level=1):
    """The clients of `names`, each logged in at the profile level given and on its home screen."""
    clients = [log_in(work, server, name, level=level) for name in names]
    for c in clients:
        home(c)
    return clients


def lobby_line(c, *wanted, seconds=30):
    """The next lobby line that holds every text of `wanted`."""
    while True:
        line = c.until("party: lobby", seconds)
        if all(w in line for w in wanted):
            return line


def members(line):
    """{name: [hero, marks...]} of a "party: lobby A:HERO:host B:HERO:ready, waiting" line."""
    body = line[len("party: lobby"):].rsplit(",", 1)[0].split()
    return {m.split(":")[0]: m.split(":")[1:] for m in body}


def open_lobby(c, name):
    c.tap("btnBattle")
    return lobby_line(c, name + ":", "waiting")


def send_invitation(host, guest):
    """The host, in its lobby, invites the guest by its player id."""
    host.tap("ifPlayerId")
    host.send("type " + guest.player)
    host.tap("btnInvite")


def invite(host, guest, host_name, guest_name):
    """The host (in its lobby) invites the guest by its player id; the guest joins from the invitation popup.
    The lobbies both show, that is {name: [hero, marks...]} of the host's and of the guest's."""
    send_invitation(host, guest)
    guest.until("party: invited by " + host_name)
    guest.until("party: inviter %s shows " % host_name)
    guest.send("wait 0.6")
    guest.shot("invitation")
    guest.tap("btnAccept")
    seen_guest = members(lobby_line(guest, host_name + ":", guest_name + ":"))
    seen_host = members(lobby_line(host, host_name + ":", guest_name + ":"))
    return seen_host, seen_guest


def heard(c, prefix, timeout):
    """The client's next line, printed within `timeout` seconds and kept with its lines seen, when it starts with
    `prefix`; else None. A client that ended fails the test."""
    try:
        line = c.lines.get(timeout=timeout)
    except queue.Empty:
        return None
    if line is None:
        raise AssertionError("%s ended before it said %r:\n%s" % (c.name, prefix, c.tail()))
    c.seen.append(line)
    return line if line.startswith(prefix) else None


def never_said(c, prefix):
    return AssertionError("%s never said %r; it said:\n%s" % (c.name, prefix, "\n".join(c.seen[-20:])))


def listen(c, prefix, seconds):
    """The line starting with `prefix` that the client prints while its script runs, without adding to it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        line = heard(c, prefix, 0.5)
        if line:
            return line
    raise never_said(c, prefix)


def until_all(clients, prefix, seconds):
    """{name: line} of the first line starting with `prefix` of every client, all of them kept running meanwhile:
    a client whose script runs dry stands still, and a match waits for all of its players."""
    deadline = time.monotonic() + seconds
    said = {}
    asked = 0.0
    while time.monotonic() < deadline and len(said) < len(clients):
        if time.monotonic() - asked >= 0.25:
            for c in clients:
                c.send("wait 0.2")
            asked = time.monotonic()
        for c in clients:
            line = None if c.name in said else heard(c, prefix, 0.02)
            if line:
                said[c.name] = line
    for c in clients:
        if c.name not in said:
            raise never_said(c, prefix)
    return said


def play_starts_after_loading(clients, seconds=120):
    """Waits until play starts on every client and checks that each one's loading was over by then: nothing plays
    behind the loading screen. Answers {name: tick play started at}."""
    started = until_all(clients, "online: play starts at tick ", seconds)
    for c in clients:
        # This match's lines are the last ones: an earlier match may have said the very same ticks.
        start = max(i for i, line in enumerate(c.seen) if line == started[c.name])
        begun = max([i for i, line in enumerate(c.seen[:start]) if line.startswith("online: into room ")], default=0)
        over = [line for line in c.seen[begun:start] if line.startswith("online: loading over at tick ")]
        if not over:
            raise AssertionError("%s started play behind its loading screen:\n%s" % (c.name, "\n".join(c.seen[-20:])))
        if int(over[-1].rsplit(" ", 1)[1]) > int(started[c.name].rsplit(" ", 1)[1]):
            raise AssertionError("%s: the loading was over after play began: %s, %s" % (c.name, over[-1],
                                                                                      started[c.name]))
    return {name: int(line.rsplit(" ", 1)[1]) for name, line in started.items()}


def find_battle(clients, hosts):
    """Every host (each in its lobby) finds a battle; the backend forms one match of all the `clients`, whose room
    this answers once every client is in it."""
    for h in hosts:
        h.send("wait-for btnFind 30")
        h.send("tap btnFind")
    found = until_all(clients, "party: match ", 60)
    rooms = {line.split(" room ")[1] for line in found.values()}
    if len(rooms) != 1 or any(", %d players," % len(clients) not in line for line in found.values()):
        raise AssertionError("the parties are not in one match of %d: %s" % (len(clients), found))
    return rooms.pop()


def team_star_of_three(clients):
    """Three players, each host in its lobby, find one team star match with three bots; answers its room and each
    client's configuration line, which all agree."""
    room = find_battle(clients, clients)
    configs = until_all(clients, "online: configuration ", 120)
    if len(set(configs.values())) != 1:
        raise AssertionError("the clients disagree on the match's configuration: %s" % configs)
    if "3 players and 3 bots" not in configs["ayla"]:
        raise AssertionError("three players and three bots in team star: %s" % configs["ayla"])
    return room, configs


def listed(server, node):
    """Waits until the backend lists the node apart to clients (it beats every two seconds)."""
    backend = Backend(server.backend_port)
    deadline = time.time() + 20
    while time.time() < deadline:
        regions = backend.request({"kind": "config", "attributes": {}}).get("scriptData", {}).get("regions", [])
        if any(r["server"] == node.address for r in regions):
            return
        time.sleep(0.5)
    raise AssertionError("the backend never listed the node at %s" % node.address)


def node_apart(work, stops):
    """The test's server beside a relay apart, which the backend lists to clients. Both relays serve region asia,
    so that the region the clients measure best is asia whatever their pings on loopback, and the backend's own
    relay goes by a name that sorts after the node's address, so that of two relays alike empty in that region a
    match goes to the node apart."""
    server = RoadServer(work, ["--public-address", "localhost", "--region", "asia"])
    stops.append(server.stop)
    node = RealtimeNode(work, server, "asia")
    stops.append(node.stop)
    listed(server, node)
    return server, node


def placed_on(work, room, node):
    """The backend placed the match of `room` on `node`, as its log says."""
    with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
        formed = [line for line in f if "players in %s," % room in line]
    if not formed or not formed[0].rstrip().endswith(" on " + node.address):
        raise AssertionError("the match was not placed on the node apart (%s): %s" % (node.address, formed))


def gather(work, server, names, party=False):
    """The clients of `names` in their lobbies: each a party of one, or (`party`) the first's party, which it has
    invited the others to and they have readied in. Answers the clients and the hosts that find the battle."""
    clients = players(work, server, names)
    if not party:
        for c, name in zip(clients, names):
            open_lobby(c, name)
        return clients, clients
    # The guests join from the home screen, where the invitation finds them.
    host = clients[0]
    open_lobby(host, names[0])
    for guest, name in zip(clients[1:], names[1:]):
        invite(host, guest, names[0], name)
        guest.tap("btnReady")
        lobby_line(host, name + ":", ":ready")
    return clients, [host]


def one_match(work, server, names, party=False):
    """The clients of `names` in one online match (see gather); answers the clients and the match's room."""
    clients, hosts = gather(work, server, names, party)
    return clients, find_battle(clients, hosts)


@contextlib.contextmanager
def held_mate(work, clients, stops, script):
    """On a server of the test's own, a party of two matched by the backend whose mate never comes (its process
    stopped): yields the host once it waits alone in the match's room and was handed `script` (see shots), and
    lets the mate go on afterwards."""
    server = RoadServer(work)
    stops.append(server.stop)
    pair, _ = gather(work, server, ["Ayla", "Brann"], party=True)
    clients.extend(pair)
    host, mate = pair
    mate.process.send_signal(signal.SIGSTOP)
    try:
        host.send("wait-for btnFind 30")
        host.send("tap btnFind")
        host.until("online: in room")
        play(host, shots(host, script))
        yield host
    finally:
        mate.process.send_signal(signal.SIGCONT)


def settle(c, seconds):
    """The lines the client prints while it runs on for `seconds`."""
    said = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        c.send("wait 0.2")
        time.sleep(0.25)
        while not c.lines.empty():
            line = c.lines.get()
            if line is None:
                raise AssertionError("%s ended:\n%s" % (c.name, c.tail()))
            c.seen.append(line)
            said.append(line)
    return said


def plays_on(c, seconds):
    """Lets the client play on for `seconds`; it must not end meanwhile."""
    try:
        c.process.wait(timeout=seconds)
        raise AssertionError("%s ended early:\n%s" % (c.name, c.tail()))
    except subprocess.TimeoutExpired:
        pass


def play(c, script):
    """Hands the lines of a test script (its comments left out) to the client as they stand."""
    for line in script.splitlines():
        if line.strip() and not line.lstrip().startswith("#"):
            c.send(line)


def shots(c, script):
    """The script with its screenshots in the test's folder, named after the client."""
    return script.replace("screenshot ", "screenshot %s_" % os.path.join(c.work, c.name))


def online_script():
    """The script a player plays an online match by, to its results."""
    with open(os.path.join(SOURCE, "tests", "e2e", "online", "online.script"), encoding="utf-8") as f:
        return f.read()


def shot_taken(c, name, seconds=10):
    """Waits until the client's screenshot `name` (see shots) is in the test's folder."""
    path = os.path.join(c.work, "%s_%s" % (c.name, name))
    deadline = time.monotonic() + seconds
    while not os.path.isfile(path):
        if time.monotonic() > deadline:
            raise AssertionError("%s shows no %s" % (c.name, name))
        time.sleep(0.2)


def paid(line):
    """What an "online: paid a R, T trophies; logged a R, rank N, blue B red R, places ..." line tells: the
    server's result and trophies, and the device's own record of the match."""
    head, places = line.split(", places", 1)
    words = head.replace(",", "").replace(";", "").split()
    return {"result": int(words[3]), "trophies": int(words[4]), "logged": int(words[8]), "rank": int(words[10]),
            "blue": int(words[12]), "red": int(words[14]), "places": places.split()}


def logged_line(log_path, pattern, seconds):
    """The first line of a server's log that `pattern` (a regular expression) finds, waited for `seconds`."""
    found = re.compile(pattern)
    deadline = time.time() + seconds
    while time.time() < deadline:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if found.search(line):
                    return line.rstrip()
        time.sleep(0.5)
    raise AssertionError("%s never logged %r" % (os.path.basename(log_path), pattern))


def verified_results(log_path, room):
    """The server's log line of the room's verified match (stored within moments of its end): each player's result
    by account."""
    line = logged_line(log_path, r"match in room %s verified: .* players: " % re.escape(room), 60)
    return {p.split("=")[0]: int(p.split("=")[1]) for p in line.split(" players: ", 1)[1].split()}


def forged_report(work, server, name, room, claimed, in_battle=False):
    """`name`'s battle end of the match in `room`, claiming the result `claimed` (and the first place), sent by a
    bare client of the backend logged in on that player's device; answers the player's id and the reply. With
    `in_battle` the battle status goes first, as the game tells it before a match. `room` None names a match of
    the player's own device, as the game names one that no server placed."""
    with open(os.path.join(work, name.lower(), "device_id"), encoding="utf-8") as f:
        device = f.read().strip()
    backend = Backend(server.backend_port)
    login = backend.request({"kind": "login", "attributes": {"method": "device", "deviceId": device}})
    player = login["scriptData"]["userId"]
    if in_battle:
        backend.event("ChangeStatusPlaying", {"status": 6}, "status-" + name)
    match = "%s-%d" % (room if room else player, int(time.time()))
    report = {"heroId": 0, "s1": 1, "s2": 2,
              "data": {"matchId": match, "result": claimed, "teamOfMain": 1,
                       "gameMode": 0, "inGameMode": 0, "rank": 1, "listPlayers": []}}
    grant = "forged-%s%s" % (name, "" if room else "-own")
    return player, backend.event("BattleEndNew2", report, grant)["scriptData"]


def pays_something(reply):
    """Whether a battle end's reply pays anything: experience, trophies or a battle key."""
    return any(reply.get(k) for k in ("exp", "trophieChange", "battleKey"))


def trophies_of(line):
    """The trophies of an "account: logged in as P (TYPE), N coins, T trophies" line."""
    return int(line.rsplit(", ", 1)[1].split()[0])


def trophies_after_restart(work, server, clients, names):
    """Each of `names` started again on its data folder: the trophies its login shows, by player, once it reached
    the home screen and quit."""
    shown = {}
    for name in names:
        again = log_in(work, server, name, run=name.lower() + "-again")
        clients.append(again)
        shown[again.player] = trophies_of(again.logged)
        home(again)
        again.quit()
        clients.remove(again)
    return shown


def run_online(name, test):
    """The main of a test of online play: `test(work, clients, stops)` plays in a new folder (see run_test)."""
    run(lambda: run_test(name, test))
