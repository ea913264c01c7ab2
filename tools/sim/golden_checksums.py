#!/usr/bin/env python3
"""One whole bot match per mode on the built content, and the frame checksum it ends on. Every compiler, build
type and machine must end each match on the same checksum, so the list is a golden file that the tests compare
against. After a change that is meant to alter play (tuning, rules, bots), renew it:

    tools/sim/golden_checksums.py --renew            # uses build/bin/fracas-sim

A cross build is checked the same way, run under its emulator on the content built here:

    tools/sim/golden_checksums.py --bin build-arm64/bin --emulator qemu-aarch64 \
        --content build/content/files/sim/assets.json
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
GOLDEN = ROOT / "tests" / "tools" / "sim" / "golden_checksums.json"
MATCHES = [("team-star", 11), ("king", 12), ("solo", 13), ("duo", 14), ("squad", 15)]


def play(command, options, mode, seed):
    """The match's report line; raises on a match that fails or does not end."""
    result = subprocess.run(command + ["match", "--mode", mode, "--seed", str(seed), "--bot-level", "MASTER",
                                       "--maps", str(ROOT / "content" / "maps")] + options,
                            capture_output=True, text=True, timeout=1800)
    report = json.loads(result.stdout.splitlines()[0])
    if result.returncode != 0 or report["errors"]:
        raise RuntimeError(f"{mode} seed {seed} did not play cleanly: {report['error_lines'][:3]} {result.stderr}")
    return {"mode": mode, "seed": seed, "ticks": report["ticks"], "checksum": report["checksum"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--renew", action="store_true", help="play the matches and write the golden file")
    parser.add_argument("--bin", default=os.environ.get("FRACAS_BIN_DIR", str(ROOT / "build" / "bin")))
    parser.add_argument("--content", help="the simulation's built content (default: the one beside --bin)")
    parser.add_argument("--emulator", help="runs the program, e.g. qemu-aarch64 for an arm64 build")
    args = parser.parse_args()
    command = [str(pathlib.Path(args.bin) / "fracas-sim")]
    if args.emulator:
        command = [args.emulator] + command
    options = ["--content", args.content] if args.content else []
    played = [play(command, options, mode, seed) for mode, seed in MATCHES]
    if args.renew:
        GOLDEN.write_text(json.dumps(played, indent=2) + "\n")
        print(f"wrote {GOLDEN.relative_to(ROOT)}")
        return 0
    golden = json.loads(GOLDEN.read_text())
    differ = [(g, p) for g, p in zip(golden, played) if g != p]
    for g, p in differ:
        print(f"{g['mode']} seed {g['seed']}: golden {g['ticks']} ticks {g['checksum']}, "
              f"played {p['ticks']} ticks {p['checksum']}", file=sys.stderr)
    return 1 if differ or len(golden) != len(played) else 0


if __name__ == "__main__":
    sys.exit(main())
