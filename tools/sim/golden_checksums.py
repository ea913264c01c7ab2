#!/usr/bin/env python3
"""One whole bot match per mode on the built content, and the frame checksum it ends on. Every compiler, build
type and machine must end each match on the same checksum, so the list is a golden file that the tests compare
against. After a change that is meant to alter play (tuning, rules, bots), renew it:

    tools/sim/golden_checksums.py --renew            # uses build/bin/fracas-sim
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


def play(binary, mode, seed):
    """The match's report line; raises on a match that fails or does not end."""
    result = subprocess.run([str(binary), "match", "--mode", mode, "--seed", str(seed), "--bot-level", "MASTER",
                             "--maps", str(ROOT / "content" / "maps")], capture_output=True, text=True, timeout=900)
    report = json.loads(result.stdout.splitlines()[0])
    if result.returncode != 0 or report["errors"]:
        raise RuntimeError(f"{mode} seed {seed} did not play cleanly: {report['error_lines'][:3]} {result.stderr}")
    return {"mode": mode, "seed": seed, "ticks": report["ticks"], "checksum": report["checksum"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--renew", action="store_true", help="play the matches and write the golden file")
    parser.add_argument("--bin", default=os.environ.get("FRACAS_BIN_DIR", str(ROOT / "build" / "bin")))
    args = parser.parse_args()
    binary = pathlib.Path(args.bin) / "fracas-sim"
    played = [play(binary, mode, seed) for mode, seed in MATCHES]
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
