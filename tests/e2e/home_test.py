#!/usr/bin/env python3
"""The home screen end to end: a real fracas client, strict and headless on the wall clock, against a real
fracas-server on loopback, driven line by line through its script input, leaving screenshots in its folder.

1. A device whose offline file holds five local battles logs in and lands on the home screen, whose top bar shows
   the server's balances and whose card the player's hero and place in the league, under the rename offer of the
   new account's free rename card; the day's free battle and pig keys are claimed and fly into their bars; the
   daily quests tell their level; every tab is visited (the shop and social tabs are locked at level 1), the mode
   popup chooses duo survival, the settings turn the sound and music off, aim at the weakest and turn the graphics
   down; a gift code the operator added (`fracas-server gift-code`) is redeemed in the settings: its coins and gems
   fly into the bar's panels over the cover, whose counts end on the server's balances.
2. A mail put in the player's mailbox by `fracas-server mail` while the game runs raises the badge live (the
   server on PostgreSQL carries the push between its processes); the mail is read. PostgreSQL 15 is in the
   project's package list: under CI a missing one fails the test; elsewhere the rest runs on SQLite, where the
   mail is fetched at the next start instead, and the test ends skipped, so that the suite counts what was left
   unchecked.
3. After a restart the rename is not offered again (the shop's promotion of the run comes instead, pictured when
   its draw is an offer it shows), the mail stays read, the settings and the mode stay as chosen, the balances and
   keys are the server's and the free keys are not offered again; the gift code, sent again, is refused by the
   server as redeemed already; a new language resets the game into it: the chooser lists the languages the game
   has texts for, and French, its second, is kept over the next start.
The client runs at 1280x720, then 2340x1080, then 1024x768, taking its screenshots at each.
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from account_client import Client, OFFLINE_COINS, player_of, run_test, seed_offline_player  # noqa: E402
from game_process import SERVER, Server, run  # noqa: E402

PG_BIN = os.environ.get("FRACAS_POSTGRES_BIN", "/usr/lib/postgresql/15/bin")
# The exit code the suite counts as a skipped test.
SKIPPED = 77


class Postgres:
    """A throwaway PostgreSQL on a socket in the test's folder (as the postgres user when run as root)."""

    def __init__(self, work):
        # A folder of its own: the test's folder is the test user's alone.
        self.folder = tempfile.mkdtemp(prefix="fracas_home_pg_")
        self.user = None
        if os.geteuid() == 0:
            import pwd
            entry = pwd.getpwnam("postgres")
            os.chown(self.folder, entry.pw_uid, entry.pw_gid)
            self.user = "postgres"
        self.log = open(os.path.join(work, "postgres.txt"), "w")
        subprocess.run([os.path.join(PG_BIN, "initdb"), "-D", os.path.join(self.folder, "data"), "-U", "fracas",
                        "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"],
                       check=True, stdout=self.log, stderr=self.log, timeout=60, user=self.user)
        self.port = 55000 + os.getpid() % 5000
        self.process = subprocess.Popen(
            [os.path.join(PG_BIN, "postgres"), "-D", os.path.join(self.folder, "data"), "-k", self.folder,
             "-p", str(self.port), "-c", "listen_addresses=", "-c", "fsync=off", "-c", "synchronous_commit=off"],
            stdout=self.log, stderr=self.log, user=self.user)
        deadline = time.monotonic() + 30
        while not os.path.exists(os.path.join(self.folder, ".s.PGSQL.%d" % self.port)):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("PostgreSQL did not start; see postgres.txt")
            time.sleep(0.05)
        subprocess.run([os.path.join(PG_BIN, "createdb"), "-h", self.folder, "-p", str(self.port), "-U", "fracas",
                        "fracas"], check=True, stdout=self.log, stderr=self.log, timeout=30)

    def uri(self):
        return "postgresql:///fracas?host=%s&port=%d&user=fracas" % (self.folder, self.port)

    def row(self, sql, *values):
        """The first row of a query whose values are bound as psql variables (:'v1', :'v2', ...)."""
        bound = [arg for i, value in enumerate(values, 1) for arg in ("-v", "v%d=%s" % (i, value))]
        out = subprocess.run([os.path.join(PG_BIN, "psql"), "-h", self.folder, "-p", str(self.port), "-U", "fracas",
                              "-d", "fracas", "-X", "-A", "-t", "-F", "|", *bound],
                             input=sql, capture_output=True, text=True, check=True, timeout=30).stdout.strip()
        return out.splitlines()[0].split("|") if out else None

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(2)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def postgres_available():
    return all(os.path.exists(os.path.join(PG_BIN, name)) for name in ("initdb", "postgres", "createdb"))


class HomeServer(Server):
    """fracas-server on loopback on the given PostgreSQL, or on SQLite in its folder when none is given."""

    pg = None

    def __init__(self, work, pg, shop_promotion=False):
        self.pg = pg
        self.database = pg.uri() if pg else None
        super().__init__(work, self.extra(), shop_promotion=shop_promotion)

    def balances(self, player):
        """The coins and gems the server holds for `player`, read from its database."""
        sql = "SELECT coin, gem FROM player_profiles WHERE player_id = "
        if self.pg:
            row = self.pg.row(sql + ":'v1';", player)
        else:
            with sqlite3.connect(os.path.join(self.data, "backend.db"), timeout=10) as db:
                row = db.execute(sql + "?", (player,)).fetchone()
        if not row:
            raise AssertionError("the server holds no profile of %s" % player)
        return int(row[0]), int(row[1])

    def extra(self):
        return ["--database", self.database] if self.database else []

    def command(self, *args):
        return subprocess.run([SERVER, *args, "--data", self.data, *self.extra()], capture_output=True, text=True,
                              check=True, timeout=30).stdout.strip()


class HomeClient(Client):
    """A fracas process at a window size of its own, which names its screenshots after that size. The game is asked
    to wait no faster than it waits, so that no backlog of waits holds up the next command."""

    line_seconds = 60
    pace = 0.25

    def said_since(self, mark, prefix, seconds=60):
        """The first line starting with `prefix` from the `mark`-th line seen on, waiting for it if need be."""
        for line in self.seen[mark:]:
            if line.startswith(prefix):
                return line
        return self.until(prefix, seconds)

    def until_both(self, first, second, seconds=60):
        """The lines starting with `first` and with `second`, printed in either order."""
        got = {}
        while len(got) < 2:
            line = self.until((first, second), seconds)
            got[first if line.startswith(first) else second] = line
        return got[first], got[second]

    def shot(self, what):
        path = os.path.join(self.work, "%s_%s.png" % (what, self.size))
        self.send("screenshot " + path)
        return path

    def tap(self, name, then=None, seconds=30):
        self.send("wait-for %s %d" % (name, seconds))
        self.send("tap " + name)
        return self.until(then) if then else None

    def tap_and_shoot(self, name, then, what=None, wait=0.5):
        """Taps `name`, waits for the line `then` (if any) and shoots the screen `wait` seconds on, as `what` or `name`."""
        said = self.tap(name, then)
        self.send("wait %g" % wait)
        self.shot(what or name)
        return said

    def shoot_home(self):
        """The home screen once the loading slider has gone."""
        self.send("wait-gone sliderLoading 30")
        self.send("wait 1")
        self.shot("home")


def tour(c, first):
    """Every tab, the mode popup, the settings and the mailbox, with their screenshots."""
    # The heroes and skills pages hide the top bar, the home shows it; all three play the menu's tune.
    for tab, index, bar in (("tabHeroes", 0, "hidden"), ("tabSkills", 1, "hidden")):
        said = c.tap_and_shoot(tab, "home: tab %d" % index)
        if "music snd_music_gui_" not in said or "top bar %s" % bar not in said:
            raise AssertionError("the tab's music or top bar is wrong: %r" % said)
    # A locked tab only tells its level: the toast is up for under two seconds, so the picture is asked for with
    # the tap rather than after its line has come back.
    for tab, index in (("tabShop", 3), ("tabSocial", 4)):
        c.tap_and_shoot(tab, None, wait=0.1)
        c.until("home: tab %d opens at level" % index)
    said = c.tap("tabHome", "home: tab 2")
    if "music snd_music_gui_" not in said or "top bar shown" not in said:
        raise AssertionError("the home tab's music or top bar is wrong: %r" % said)
    c.tap_and_shoot("btnMode", None, "mode", 1)
    if first:
        c.tap("mode_solo_survival")
        c.tap("mode_solo_survival/matching/btnDuo", "home: mode DUAL_SURVIVAL")
    else:
        c.send("key Escape")
    c.send("wait 0.5")
    return c.tap_and_shoot("btnSetting", "home: settings ", "settings", 0.6)


GIFT_CODE = "SPRING2027AB"


def redeem_gift_code(c, flying=None):
    """Opens the gift-code popup from the open settings, types the code in lower case and sends it; with `flying`,
    pictures the screen as that a second after the send, while a paid gift's icons are on their way."""
    c.tap_and_shoot("btnGiftCode", None, "gift_code", 0.6)
    c.send("tap gift_code/panel/code")
    c.send("type " + GIFT_CODE.lower())
    c.send("wait 0.2")
    c.shot("gift_code_typed")
    c.send("tap btnSend")
    if flying:
        c.send("wait 1.25")
        c.shot(flying)


def promotion(c, mark):
    """The run's one-off offer once the home is up (looked for from the `mark`-th line seen on): the shop's
    promotion, pictured and closed when it shows one of the offers it has a section for (the draw is the game's),
    else the offer or reason that came instead."""
    prefixes = ("home: shop promotion ", "home: no shop promotion", "home: community invite",
                "home: invitation rewards")
    said = next((line for line in c.seen[mark:] if line.startswith(prefixes)), None) or c.until(prefixes, 30)
    if said.startswith("home: shop promotion ") and "(" not in said:
        c.send("wait-gone sliderLoading 30")
        c.send("wait 0.8")
        c.shot("promotion")
        c.send("key Escape")
        c.send("wait 0.4")
    return said


def main():
    return run_test("home", test)


def test(work, clients, stops):
    live = postgres_available()
    if not live and os.environ.get("CI"):
        raise AssertionError("no PostgreSQL in %s: the live mail push cannot be checked" % PG_BIN)
    pg = None
    if live:
        pg = Postgres(work)
        stops.append(pg.stop)
    server = HomeServer(work, pg, shop_promotion=True)
    stops.append(server.stop)
    if server.backend_port is None:
        raise AssertionError("the server serves no backend")
    server.command("versions", "1000")
    data = os.path.join(work, "device")
    seed_offline_player(data, rename_offered=False)

    # 1. The first visit at 1280x720.
    a = HomeClient(work, "first", data, server, "1280x720")
    clients.append(a)
    a.until("account: dialog DIALOG_822")
    a.send("tap btnOk")
    player = player_of(a.until("account: logged in as "))
    shown, keys = a.until_both("home: shown, ", "home: keys ")
    if "%d coins" % OFFLINE_COINS not in shown:
        raise AssertionError("the top bar does not show the server's coins: %r" % shown)
    if "free today 20 battle, 2 pig" not in keys:
        raise AssertionError("the server does not offer the day's free keys: %r" % keys)
    # The card shows the hero's model turning on its stage and the player's place in the league.
    hero = a.said_since(0, "home: hero ")
    if "(no model)" in hero:
        raise AssertionError("the home shows no hero model: %r" % hero)
    a.said_since(0, "home: league arena ")
    # A new account's free rename card brings up the rename offer, once on the device.
    a.said_since(0, "home: rename offered")
    a.send("wait-gone sliderLoading 30")
    a.send("wait 1")
    a.shot("rename_offer")
    a.send("key Escape")
    a.shoot_home()
    # The day's free keys, claimed from the server, fly into their bars.
    # The game runs the commands in its own time: the picture is taken half a second after the tap, with the
    # icons on their way.
    a.tap_and_shoot("battleKey/btnFree", None, "keys_flying", 0.6)
    a.until("home: daily battle keys +20, now 20")
    a.until("home: 15 battle_key icons flying")
    a.tap("pigKey/btnFree", "home: daily pig keys +2, now 2")
    a.send("wait 2.5")
    a.shot("keys")
    # The season's countdown explains itself in the bubble, which the back key closes.
    for bubble, what in (("btns/season", "season_info"), ("ticket", "ticket_info")):
        a.tap_and_shoot(bubble, "home: info ", what)
        a.send("key Escape")
        a.until("home: info closed")
    # The daily quests open at their level; below it the button says so.
    quests = a.tap("btns/dailyQuests", "home: daily quests ")
    if "Unlocks at level" not in quests:
        raise AssertionError("a new player's daily quests do not tell their level: %r" % quests)
    settings = tour(a, first=True)
    if "sound on" not in settings or "music on" not in settings or "target 0" not in settings:
        raise AssertionError("a fresh install starts with the sound and music on, aiming at the nearest: %r" %
                             settings)
    a.send("tap sound/toggle")
    a.until("home: sound off")
    a.send("tap music/toggle")
    a.send("tap weakest")
    a.until("home: music off")
    a.until("home: target priority 1")
    a.send("tap low")
    a.until("home: graphics 0")
    # The operator's gift code, redeemed once: the server pays it, and the reveal shows its coins, gems and the
    # starter hero's cards one card at a time, then all together.
    added = server.command("gift-code", GIFT_CODE, "--coin", "300", "--gem", "5", "--cards", "0:6")
    if not added.startswith("gift code %s pays 300 coins and 5 gems, 6 cards of hero 0" % GIFT_CODE):
        raise AssertionError("the gift code was not added: %r" % added)
    mark = len(a.seen)
    redeem_gift_code(a, "gift_flying")
    a.until("gift code: redeemed, 300 coins, 5 gems and 6 hero cards")
    a.until("gift code: Code redeemed!")
    cards = [a.said_since(mark, "reveal: card 1 of 3: ")]
    # The settings cover the bar, so the fly-in's panels count the coins, then the gems, one wave after the other
    # over the reveal; each panel's count ends on the server's balance.
    coins_said = "home: coins wave in over the cover, panel shows "
    gems_said = "home: gems wave in over the cover, panel shows "
    coins = a.said_since(mark, coins_said)
    # The gems' line is looked for only after the coins': a gems' wave ended first is never found.
    gems = a.said_since(a.seen.index(coins, mark) + 1, gems_said, seconds=20)
    held = server.balances(player)
    shown = [line[len(said):].replace(",", "") for line, said in ((coins, coins_said), (gems, gems_said))]
    if shown != ["%d" % held[0], "%d" % held[1]]:
        raise AssertionError("the panels end off the server's balances %s: %r, %r" % (held, coins, gems))
    if held != (OFFLINE_COINS + 300, 17):
        raise AssertionError("the server did not pay the gift code once: %s" % (held,))
    a.send("wait 0.6")
    a.shot("reveal_card")
    for n in (2, 3):
        a.tap("btnRevealNext")
        cards.append(a.until("reveal: card %d of 3: " % n))
    if not (cards[0].endswith("x300") and cards[1].endswith("x5") and "Hero Cards x6" in cards[2]):
        raise AssertionError("the reveal does not show the code's coins, gems and cards: %s" % cards)
    a.tap("btnRevealNext", "reveal: summary of 3 items")
    a.send("wait 0.6")
    a.shot("reveal_summary")
    a.tap("btnRevealOk")
    a.send("key Escape")
    a.send("wait 0.5")
    a.shot("gift_in")

    # 2. A mail pushed while the game runs.
    said = server.command("mail", player, "--text", "Welcome to the arena!")
    if live:
        a.until("home: mail badge 1", 30)
        a.send("wait 0.3")
        a.shot("badge")
        a.tap_and_shoot("btnMail", "home: mailbox 1 entries, 1 unread", "mail", 0.6)
        a.send("tap btnRead")
        a.until("home: mail ")
        a.until("home: mailbox 1 entries, 0 unread")
        a.send("key Escape")
    a.quit()
    clients.remove(a)

    # 3. The restart at 2340x1080: logged in again, mail read (or, without live pushes, now fetched and read),
    # the settings and the mode as they were left.
    b = HomeClient(work, "second", data, server, "2340x1080")
    clients.append(b)
    b.until("account: logged in as ")
    logged_in = len(b.seen)
    shown, keys = b.until_both("home: shown, ", "home: keys ")
    if not keys.startswith("home: keys 20 battle, 2 pig; free today 0 battle, 0 pig"):
        raise AssertionError("the claimed keys are not the server's after a restart: %r" % keys)
    if "%d coins 17 gems" % (OFFLINE_COINS + 300) not in shown:
        raise AssertionError("the top bar does not show the server's balances after a restart: %r" % shown)
    b.said_since(logged_in, "home: mode DUAL_SURVIVAL")
    promoted = promotion(b, logged_in)
    if any(line.startswith("home: rename offered") for line in b.seen):
        raise AssertionError("the rename was offered again after a restart")
    b.shoot_home()
    if not live:
        b.until("home: mail badge 1", 30)
        b.tap("btnMail", "home: mailbox 1 entries, 1 unread")
        b.send("tap btnRead")
        b.until("home: mailbox 1 entries, 0 unread")
        b.send("key Escape")
    settings = tour(b, first=False)
    if any(kept not in settings for kept in ("sound off", "music off", "graphics 0", "target 1")):
        raise AssertionError("the settings did not survive the restart: %r" % settings)
    # The same code on another run: the server knows it was redeemed and pays nothing.
    redeem_gift_code(b)
    b.until("gift code: You already claimed this code")
    b.send("key Escape")
    b.send("wait 0.3")
    b.send("key Escape")
    b.tap_and_shoot("btnMail", "home: mailbox 1 entries, 0 unread", "mail", 0.6)
    b.send("key Escape")
    if any(line.startswith("home: mail badge 1") for line in b.seen) and live:
        raise AssertionError("a mail read before the restart raised the badge again")
    # A new language: the chooser's second row; the game resets into it and logs in again.
    b.tap("btnSetting", "home: settings ")
    b.tap("btnLanguage")
    b.send("wait 0.6")
    b.send("tap lang1")
    b.send("tap btnOk")
    b.until("account: logged in as ")
    b.until("home: shown, ")
    b.quit()
    clients.remove(b)

    # 4. The last start at 1024x768, in the language chosen.
    c = HomeClient(work, "third", data, server, "1024x768")
    clients.append(c)
    c.until("account: logged in as ")
    c.until("home: shown, ")
    promotion(c, 0)
    c.shoot_home()
    settings = tour(c, first=False)
    # The chooser's second row is French, which the game ships texts for: the next start speaks it.
    if "language Fran" not in settings:
        raise AssertionError("the language chosen did not survive the restart: %r" % settings)
    c.tap_and_shoot("btnGiftCode", None, "gift_code", 0.6)
    c.send("key Escape")
    c.send("wait 0.3")
    c.send("key Escape")
    c.tap_and_shoot("btnMail", "home: mailbox 1 entries, 0 unread", "mail", 0.6)
    c.send("key Escape")
    c.quit()
    clients.remove(c)
    print("home: player %s visited every tab, the modes, settings and mail at three sizes; %s; the settings, "
          "mode and read mail survived restarts, a new language reset the game (%s); %s" %
          (player, said, "live push over PostgreSQL" if live else "mail fetched at the restart", promoted))
    if not live:
        print("skipped: the live mail push, which needs PostgreSQL in %s (set FRACAS_POSTGRES_BIN)" % PG_BIN)
        return SKIPPED
    return 0


if __name__ == "__main__":
    run(main)
