#!/usr/bin/env python3
"""Twenty matches in a row in one process, each started by the reward screen's play-again button: the game
reports no error, leaks nothing (in a sanitized build the leak check is on, with only the GL driver's own
allocations set aside) and holds no more memory after the twentieth match than 10 % over what it held after the
second. FRACAS_MATCHES sets how many matches are played (at least 3).

A sanitized build plays a match some twenty times slower: there the run is made by hand, with FRACAS_MATCHES set
(docs/performance.md has the last figures), and ctest skips it. Such a build keeps the GL driver's libraries loaded
until the process ends (see the display's Device), so that the leak check still sees what they hold and can name
them."""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
from game_process import SOURCE, BIN, GAME, report  # noqa: E402

SUPPRESSIONS = os.path.join(SOURCE, "tests", "e2e", "offline", "gl_driver_leaks.supp")
SANITIZED = "build-sanitize" in BIN
# A sanitized build plays a match some twenty times slower; there the run is shorter unless asked.
MATCHES = int(os.environ.get("FRACAS_MATCHES", "3" if SANITIZED else "20"))
BY_HAND = "FRACAS_MATCHES" in os.environ
GROWTH_ALLOWED = 0.10
TIMEOUT = 7200

# Each match: walk, fire and cast a little, then walk on (a player left standing is warned, then banned) while
# waiting for the results, and play again.
ONE_MATCH = """wait-for move 120
key W
key Space
wait 0.5
key Q
key D
key Space
wait 0.5
key E
hold W
wait-for btnNext 600
let-go W
tap btnNext
wait-for btnHome 30
wait 0.5
"""
# The last match's rewards stay up a while, so that its memory is read while the game still runs.
LAST = "wait 3\nquit\n"


def battles(data_dir):
    try:
        with open(os.path.join(data_dir, "playerDataFake.dat"), encoding="utf-8") as f:
            record = json.load(f)
    except (OSError, ValueError):
        return 0
    data = record.get("data", record)
    return data["mainDataFake"]["playerMatch"]["battle"]


def resident_mb(pid):
    """The process's resident memory; 0 once it is gone."""
    try:
        with open("/proc/%d/status" % pid, encoding="utf-8") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return 0.0


def main():
    if SANITIZED and not BY_HAND:
        print("a sanitized build runs this by hand, with FRACAS_MATCHES set")
        return 77
    if MATCHES < 3:
        print("FRACAS_MATCHES must be 3 or more", file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="fracas_twenty_")
    data = os.path.join(work, "data")
    script = os.path.join(work, "matches.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write((ONE_MATCH + "tap btnHome\n") * (MATCHES - 1) + ONE_MATCH + LAST)
    env = dict(os.environ)
    if SANITIZED:
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=1"
        env["LSAN_OPTIONS"] = env.get("LSAN_OPTIONS", "") + ":suppressions=" + SUPPRESSIONS + ":print_suppressions=0"
    # Offline all along: a backend that never answers, so that the local progress is not moved to an account
    # (whose dialog would wait for a tap) after the first local battles.
    args = [GAME, "--headless", "--strict", "--match", "solo", "--hero", "viper", "--seed", "11", "--data-dir", data,
            "--script", script, "--backend", "127.0.0.1:9", "--backend-pin", "0" * 64]
    with open(os.path.join(work, "stdout.txt"), "w") as out, open(os.path.join(work, "stderr.txt"), "w") as err:
        game = subprocess.Popen(args, cwd=work, stdout=out, stderr=err, env=env)
        memory = {}
        start = time.monotonic()
        while game.poll() is None:
            if time.monotonic() - start > TIMEOUT:
                game.kill()
                break
            count = battles(data)
            if count > 0 and count not in memory:
                resident = resident_mb(game.pid)
                if resident > 0:
                    memory[count] = resident
                    print("after match %d: %.1f MB resident, %.0f s in" % (count, resident, time.monotonic() - start))
                    sys.stdout.flush()
            time.sleep(0.05)
    with open(os.path.join(work, "stderr.txt"), encoding="utf-8", errors="replace") as f:
        stderr = f.read()
    failures = []
    if game.returncode != 0:
        failures.append("the game ended with %s:\n%s" % (game.returncode, stderr[-6000:]))
    if "LeakSanitizer" in stderr or "AddressSanitizer" in stderr:
        failures.append("the sanitizer reported:\n" + stderr[-6000:])
    if battles(data) != MATCHES:
        failures.append("%d matches were counted, not %d" % (battles(data), MATCHES))
    elif 2 not in memory or MATCHES not in memory:
        failures.append("the memory was not read after matches 2 and %d" % MATCHES)
    elif memory[MATCHES] > memory[2] * (1 + GROWTH_ALLOWED):
        failures.append("memory grew from %.1f MB after match 2 to %.1f MB after match %d" %
                        (memory[2], memory[MATCHES], MATCHES))
    if not failures:
        print("%d matches in %.0f s; %.1f MB after match 2, %.1f MB after match %d (%s)" %
              (MATCHES, time.monotonic() - start, memory[2], memory[MATCHES], MATCHES, work))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
