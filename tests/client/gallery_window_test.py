#!/usr/bin/env python3
"""The gallery in a real window: a virtual X display, a real mouse click on its play button, a resize of the
window and a real Escape key, whose quit question the script answers yes. The game plays a script on the wall
clock meanwhile, which fails the run if the click never lands; its screenshots show the window's size before and
after."""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

BIN = os.environ.get("FRACAS_BIN_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))
GAME = os.path.join(BIN, "fracas")
RESIZED = (960, 720)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def wait_for(what, check, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def free_display():
    for number in range(90, 190):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    raise AssertionError("no free X display number")


def main():
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print("skipped: %s not installed, so there is no real window to test" % " and ".join(missing))
        return 0

    number = free_display()
    display = ":%d" % number
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    folder = tempfile.mkdtemp(prefix="fracas_window_")
    game = None
    try:
        wait_for("the X display", lambda: os.path.exists("/tmp/.X11-unix/X%d" % number), 10)
        # The GL driver keeps allocations past its unloading, which a sanitized build's leak check would
        # report as the game's; the address checks stay on.
        asan = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", ASAN_OPTIONS=asan)
        clicked, resized = os.path.join(folder, "clicked.png"), os.path.join(folder, "resized.png")
        script = os.path.join(folder, "window.script")
        with open(script, "w") as f:
            f.write("wait 0.5\ntree\nwait-for-text Buttons pressed: 1\nscreenshot %s\nwait 3\nscreenshot %s\n"
                    "wait-for btnYes 120\nwait 0.3\ntap btnYes\nwait 120\n" % (clicked, resized))
        game = subprocess.Popen([GAME, "--gallery", "--strict", "--realtime", "--size", "1280x720", "--script", script],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
        # A game that hangs is a failure, not a test that never ends.
        watchdog = threading.Timer(240, game.kill)
        watchdog.start()

        play = None
        for line in game.stdout:
            found = re.match(r"\s*play \[(-?\d+) (-?\d+) (\d+) (\d+)\]", line)
            if found:
                x, y, w, h = map(int, found.groups())
                play = (x + w // 2, y + h // 2)
                break
        assert play, "the tree never showed the play button: " + game.stderr.read()

        def xdotool(*words):
            return subprocess.run(["xdotool", *words], env=env, check=True, capture_output=True, text=True,
                                  timeout=20).stdout.strip()

        window = xdotool("search", "--sync", "--name", "^Fracas$").split()[0]
        xdotool("mousemove", "--window", window, str(play[0]), str(play[1]))
        xdotool("click", "1")
        wait_for("the screenshot after the click", lambda: os.path.exists(clicked), 60)
        assert png_size(clicked) == (1280, 720), png_size(clicked)

        xdotool("windowsize", window, str(RESIZED[0]), str(RESIZED[1]))
        wait_for("the screenshot after the resize", lambda: os.path.exists(resized), 60)
        assert png_size(resized) == RESIZED, "the window was resized to %s, the picture is %s" % (
            RESIZED, png_size(resized))

        # Escape is the back key: asked, the gallery leaves long before its script's last wait is over.
        xdotool("mousemove", "--window", window, "100", "100")
        xdotool("key", "Escape")
        code = game.wait(timeout=60)
        watchdog.cancel()
        errors = game.stderr.read()
        assert code == 0, "the game ended with %d: %s" % (code, errors)
        print("the window answered a real click, a resize and the back key")
        return 0
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
