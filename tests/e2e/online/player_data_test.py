#!/usr/bin/env python3
"""The player's data and the server's tables end to end: real fracas clients on one data folder, one after another,
against a real fracas-server on loopback, strict and headless on the wall clock, driven line by line through their
script input.

1. A row of the hero table, the hero's row of the hero upgrade table and one of the skill table changed on the
   server (`fracas-server config table hero_stats.json`, `hero_upgrades.json`, `skill_stats.json`) are the game's
   from its next start: the heroes tab's panel shows the hero's at the level the server holds it at, the match the
   home screen's battle button starts plays them (the game says what its simulation holds for the hero, what the
   hero starts with at its level and what each skill the player took deals), the server's verifier re-simulates the match to its end under the
   tables' version, and the player's coins are the server's throughout.
2. French, chosen in the settings, resets the game into it (the settings name it as the language in use): the home
   screen, its tabs, the mode popup, the settings and a second match played to its end are pictured after the
   switch. Over the run's two matches, menu to match to menu twice, the log names no bundle opened twice.
3. A damaged save file (the settings' userStatus.dat, cut in half) starts from its last good copy, with the sound
   left off as it was; the player is told (DIALOG_834) and the damaged file is kept aside. Damaged again with no
   good copy, it starts on its defaults (DIALOG_836). Neither loses anything of the server's: the same player logs
   in with the same coins, and French, a preference of its own, is still the language after each restart.
"""

import glob
import json
import math
import os
import re
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from account_client import Client, player_of, run_test, seed_offline_player, server_command  # noqa: E402
from game_process import BIN, Server, run  # noqa: E402
from party_test import listen  # noqa: E402

HERO = 0
HEALTH = 3456
DAMAGE = 789
# The hero's upgrade row as served: what each level above the first adds to its health and damage, and the level
# the player's hero is at on the server; the shares are chosen so that the stats at that level are whole.
HEALTH_SHARE = 0.125
DAMAGE_SHARE = 0.5
HERO_LEVEL = 3
# What the heroes tab shows, in floating point and rounded up.
HEALTH_AT_LEVEL = math.ceil(HEALTH * (1 + HEALTH_SHARE * (HERO_LEVEL - 1)))
DAMAGE_AT_LEVEL = math.ceil(DAMAGE * (1 + DAMAGE_SHARE * (HERO_LEVEL - 1)))


def played_at_level(base, share):
    """What the match starts the hero with: 16.16 fixed point, the share read by the simulation's text rule (five
    decimals, each of a truncated weight, as the content build reads a table's number), the product floored."""
    one = 1 << 16
    whole, _, decimals = repr(share).partition(".")
    raw = int(whole) * one + sum(int(d) * w for d, w in zip(decimals, (6553, 655, 65, 6, 1)))
    return ((raw * (HERO_LEVEL - 1) + one) * (base * one) >> 16) >> 16


HEALTH_PLAYED = played_at_level(HEALTH, HEALTH_SHARE)
DAMAGE_PLAYED = played_at_level(DAMAGE, DAMAGE_SHARE)
# The grape shot, the second of a new player's two skills.
SKILL = 2
SKILL_DAMAGE = 345
MATCH_SECONDS = 400
# The server re-simulates as the match runs; its outcome is logged within moments of the end.
VERIFIED_SECONDS = 60


class DataClient(Client):
    line_seconds = 90
    pace = 0.25

    def __init__(self, work, name, data, server):
        super().__init__(work, name, data, server)
        self.data = data

    def tap(self, name, then=None, seconds=30):
        self.send("wait-for %s %d" % (name, seconds))
        self.send("tap " + name)
        return self.until(then) if then else None

    def shot(self, what):
        self.send("screenshot " + os.path.join(self.work, "%s_%s.png" % (self.name, what)))

    def logged(self):
        """The run's whole log so far: its data folder's fracas.log (the terminal keeps to warnings and errors)."""
        with open(os.path.join(self.data, "fracas.log"), encoding="utf-8", errors="replace") as f:
            return f.read()


def changed_table(work, name, rows, kind, number, changes):
    """The built table `name` with the values `changes` set in its one row of `rows` whose `kind` is `number`, as an
    operator would serve it; the built row must not hold them already."""
    with open(os.path.join(BIN, "..", "content", "files", "tables", name), encoding="utf-8") as f:
        table = json.load(f)
    found = [row for row in table[rows] if row[kind] == number]
    if len(found) != 1:
        raise AssertionError("the built %s has no single row of %s %d" % (name, kind, number))
    if all(found[0][key] == value for key, value in changes.items()):
        raise AssertionError("the built %s's row of %s %d holds %s already" % (name, kind, number, changes))
    found[0].update(changes)
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(table, f)
    return path


def changed_hero_table(work):
    """The built hero table with the hero's health and weapon damage changed."""
    return changed_table(work, "hero_stats.json", "heroStats", "heroType", HERO, {"hp": HEALTH, "wpDmg": DAMAGE})


def tables_version(server):
    shown = server_command(server, "config", "show")
    found = re.search(r"tables version (\d+)", shown)
    if not found:
        raise AssertionError("config show names no tables version:\n%s" % shown)
    return int(found.group(1))


def server_log(work):
    with open(os.path.join(work, "server.txt"), encoding="utf-8", errors="replace") as f:
        return f.read()


def verified(work, room):
    deadline = time.monotonic() + VERIFIED_SECONDS
    while time.monotonic() < deadline:
        log = server_log(work)
        if "match in room %s cannot be verified" % room in log:
            raise AssertionError("the server could not verify the match: %s" %
                                 [line for line in log.splitlines() if "cannot be verified" in line])
        for line in log.splitlines():
            if "match in room %s verified" % room in line:
                return line.split("] ")[-1]
        time.sleep(0.5)
    raise AssertionError("the server never verified the match in room %s" % room)


def settings_line(c):
    c.tap("btnSetting")
    line = c.until("home: settings ")
    c.send("wait 0.6")
    return line


def settings_holding(c, words, fault):
    """Opens the settings and answers their line, which must hold `words`; else `fault` is raised with it."""
    line = settings_line(c)
    if words not in line:
        raise AssertionError("%s: %r" % (fault, line))
    return line


def close(c):
    """The popup on top goes with the back key, and its fade with it."""
    c.send("key Escape")
    c.send("wait 0.5")


def start(work, name, data, server):
    c = DataClient(work, name, data, server)
    logged = c.until("account: logged in as ")
    c.until("home: shown, ")
    c.send("wait-gone sliderLoading 30")
    return c, logged


def tables_in_a_match(work, server, clients, data):
    """The replaced row before the first start, the match after the second; the player and its coins."""
    server_command(server, "config", "table", "hero_stats.json", changed_hero_table(work))
    # The hero's health and damage shares a level, and the skill's damage.
    server_command(server, "config", "table", "hero_upgrades.json", changed_table(
        work, "hero_upgrades.json", "listHero", "heroType", HERO, {"maxHp": HEALTH_SHARE, "dmg": DAMAGE_SHARE}))
    server_command(server, "config", "table", "skill_stats.json", changed_table(
        work, "skill_stats.json", "listSkills", "skillType", SKILL, {"dmg": SKILL_DAMAGE}))
    version = tables_version(server)
    first = DataClient(work, "first", data, server)
    clients.append(first)
    first.until("account: dialog DIALOG_822")
    first.send("tap btnOk")
    logged = first.until("account: logged in as ")
    first.until("home: shown, ")
    first.quit()
    clients.remove(first)
    # The player's hero has levels on the server, for the upgrade rows to show and play.
    with sqlite3.connect(os.path.join(server.data, "backend.db"), timeout=10) as db:
        if db.execute("UPDATE player_heroes SET level = ? WHERE player_id = ? AND hero_type = ?",
                      (HERO_LEVEL, player_of(logged), HERO)).rowcount != 1:
            raise AssertionError("the server holds no hero %d of the player" % HERO)

    # The tables kept at the first start are the game's from the second on.
    second, again = start(work, "second", data, server)
    clients.append(second)
    if player_of(again) != player_of(logged) or again.split(", ")[-1] != logged.split(", ")[-1]:
        raise AssertionError("the restart logs in to the same player with the same coins: %s, then %s" %
                             (logged, again))
    if "matches play the tables of version %d" % version not in second.logged():
        raise AssertionError("the game does not play the server's tables of version %d:\n%s" %
                             (version, second.logged()[-2000:]))
    # The heroes tab's panel shows the server's row too, the hero selected first being the first common one.
    second.tap("tabHeroes")
    shown = second.until("heroes: hero ")
    expected = "heroes: hero %d shown, %s health and %s damage" % (HERO, "{:,}".format(HEALTH_AT_LEVEL),
                                                                  "{:,}".format(DAMAGE_AT_LEVEL))
    if shown != expected:
        raise AssertionError("the heroes tab does not show the server's rows at level %d: %r, not %r" %
                             (HERO_LEVEL, shown, expected))
    second.send("wait 1")
    second.send("expect-text tab_heroes/panel/stats/health/value %s" % "{:,}".format(HEALTH_AT_LEVEL))
    second.send("expect-text tab_heroes/panel/stats/damage/value %s" % "{:,}".format(DAMAGE_AT_LEVEL))
    second.shot("heroes")
    second.tap("tabHome")
    second.send("wait 0.6")
    # The sound goes off here, for the damaged-file starts below to find it so in the good copy.
    settings_holding(second, "sound on", "a fresh install starts with the sound on")
    second.send("tap sound/toggle")
    second.until("home: sound off")
    close(second)
    plays, outcome = match_to_its_end(work, second, "en")
    expected = "match: tables of version %d, hero %d plays %d health and %d weapon damage" % (
        version, HERO, HEALTH, DAMAGE)
    if plays[0] != expected:
        raise AssertionError("the match does not play the changed row: %r, not %r" % (plays[0], expected))
    expected = "match: tables of version %d, skill %d deals %d damage a hit" % (version, SKILL, SKILL_DAMAGE)
    if expected not in plays:
        raise AssertionError("the match does not play the changed skill row: no %r in %r" % (expected, plays))
    expected = "match: tables of version %d, hero %d at level %d starts with %d health and %d damage" % (
        version, HERO, HERO_LEVEL, HEALTH_PLAYED, DAMAGE_PLAYED)
    if expected not in plays:
        raise AssertionError("the match does not play the changed upgrade row: no %r in %r" % (expected, plays))
    french = french_menu_and_match(work, second)
    second.quit()
    clients.remove(second)
    return logged, version, outcome, french


def match_to_its_end(work, c, shots):
    """A match from the home screen's battle button, played to its end and back home: what the game said of its
    tables, and the server's verified outcome."""
    c.tap("btnBattle")
    while "host" not in c.until("party: lobby"):
        pass
    # The lobby fades in over its shade before its buttons take a tap; it is pictured in the language of the run.
    c.send("wait 0.6")
    c.shot("lobby_" + shots)
    c.tap("btnFind")
    room = c.until("party: match ", 60).split(" room ")[1].strip()
    # What the game says its simulation holds: the hero's line, then a line a skill; once the relay has started
    # the match, what the hero starts with at its level.
    plays = [c.until("match: tables of version ", 120)]
    deadline = time.monotonic() + 120
    line = plays[0]
    while " starts with " not in line:
        if time.monotonic() > deadline:
            raise AssertionError("the match never began after %r" % plays)
        line = c.until("", 120)
        if line.startswith("match: tables of version "):
            plays.append(line)
    for line in ["wait-for fire 120", "wait 5", "key W", "wait 0.5", "key D", "key Space", "wait 1", "key A",
                 "key Space", "hold W", "wait 3", "screenshot " + os.path.join(work, "fight_%s.png" % shots),
                 "wait-for btnNext %d" % MATCH_SECONDS, "let-go W", "wait 1.5",
                 "screenshot " + os.path.join(work, "results_%s.png" % shots), "tap btnNext",
                 "wait-for btnHome 30 tapping btnOk", "wait 0.5",
                 "screenshot " + os.path.join(work, "rewards_%s.png" % shots), "tap btnHome", "wait 5"]:
        c.send(line)
    # Read without asking for waits, which would queue up behind the long one of the match.
    listen(c, "home: shown, ", MATCH_SECONDS + 120)
    return plays, verified(work, room)


def french_menu_and_match(work, c):
    """French from the settings: the game resets into it, its menus and a match are pictured; over the run's two
    matches no bundle was opened twice."""
    c.send("wait-gone sliderLoading 30")
    settings_line(c)
    c.tap("btnLanguage")
    c.send("wait 0.6")
    # The chooser lists the languages with texts: English, then French.
    c.send("tap lang1")
    c.send("tap btnOk")
    c.until("account: logged in as ")
    c.until("home: shown, ")
    c.send("wait-gone sliderLoading 30")
    c.send("wait 1")
    # The settings popup the choice was made from closed with the reset: the home screen comes back in French.
    c.shot("fr_home")
    for tab in ("tabHeroes", "tabSkills", "tabShop", "tabHome"):
        c.tap(tab)
        c.send("wait 0.6")
        c.shot("fr_" + tab)
    c.tap("btnMode")
    c.send("wait 1")
    c.shot("fr_mode")
    close(c)
    settings_holding(c, "language Français", "the settings do not name French as the language in use")
    c.shot("fr_settings")
    close(c)
    if "language changed to French" not in c.logged():
        raise AssertionError("the language did not change to French")
    _, outcome = match_to_its_end(work, c, "fr")
    opened = re.findall(r"opened the content bundle (\S+)", c.logged())
    twice = sorted({name for name in opened if opened.count(name) > 1})
    if not opened or twice:
        raise AssertionError("over two matches a bundle was opened twice: %s (of %s)" % (twice, opened))
    return "a match after the switch to French (%s), %d bundles each opened once over both matches" % (
        outcome, len(opened))


def damaged_settings(work, server, clients, data, logged):
    """The settings file cut in half, once with its good copy beside it and once without."""
    status = os.path.join(data, "userStatus.dat")
    seen = []
    for name, keep_good, dialog, sound in (("good-copy", True, "DIALOG_834", "sound off"),
                                           ("defaults", False, "DIALOG_836", "sound on")):
        with open(status, "rb") as f:
            whole = f.read()
        with open(status, "wb") as f:
            f.write(whole[:len(whole) // 2])
        if not keep_good:
            os.remove(status + ".good")
        aside_before = set(glob.glob(status + ".bad-*"))
        c, again = start(work, name, data, server)
        clients.append(c)
        if player_of(again) != player_of(logged) or again.split(", ")[-1] != logged.split(", ")[-1]:
            raise AssertionError("%s: the server's player and coins stand: %s, then %s" % (name, logged, again))
        c.send("wait 1")
        c.shot("told")
        c.tap("btnOk")
        told = [line for line in c.logged().splitlines() if "telling the player of damaged save files" in line]
        if not told or "userStatus.dat" not in told[-1] or dialog not in told[-1]:
            raise AssertionError("%s: the player is not told of the damaged userStatus.dat with %s:\n%s" %
                                 (name, dialog, c.logged()[-2000:]))
        if len(set(glob.glob(status + ".bad-*")) - aside_before) != 1:
            raise AssertionError("%s: the damaged file is not kept aside: %s" % (name, os.listdir(data)))
        if not keep_good:
            # The settings back at their defaults have not offered the account's free rename yet: it comes up.
            if not any(line.startswith("home: rename offered") for line in c.seen):
                c.until("home: rename offered")
            close(c)
        shown = settings_holding(c, sound, "%s: the settings do not start with %s" % (name, sound))
        # The language is a preference of its own: French, chosen before, survives the restart and the damage.
        if "language Français" not in shown:
            raise AssertionError("%s: the restart does not keep French: %r" % (name, shown))
        c.send("key Escape")
        c.quit()
        clients.remove(c)
        seen.append("%s: %s, %s" % (name, dialog, sound))
    return "; ".join(seen)


def test(work, clients, stops):
    server = Server(work)
    stops.append(server.stop)
    server_command(server, "versions", "1000")
    data = os.path.join(work, "device")
    seed_offline_player(data)
    logged, version, outcome, french = tables_in_a_match(work, server, clients, data)
    damaged = damaged_settings(work, server, clients, data, logged)
    print("player_data: the match played hero %d's row of tables version %d (%s); %s; damaged settings: %s" %
          (HERO, version, outcome, french, damaged))
    return 0


def main():
    return run_test("player_data", test)


if __name__ == "__main__":
    run(main)
