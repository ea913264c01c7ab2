#!/usr/bin/env python3
"""Prints the end of each failed test's output from a ctest run's log, so that a long log's last screen says why
the run failed and not only which tests did.

    failed_tests_output.py BUILD_DIR [--lines N]
"""
import argparse
import pathlib
import sys


def sections(log_text):
    """Yields (test name, output lines, passed) for each test in LastTest.log."""
    name, output, inside = None, [], False
    for line in log_text.splitlines():
        if " Testing: " in line and line.split(" Testing: ", 1)[0].replace("/", "").isdigit():
            name, output, inside = line.split(" Testing: ", 1)[1].strip(), [], False
        elif name is not None and line == "Output:":
            inside = True
        elif inside and line == "<end of output>":
            inside = False
        elif inside:
            output.append(line)
        elif name is not None and line.startswith("Test ") and line.rstrip().endswith("."):
            yield name, output[1:] if output and set(output[0]) == {"-"} else output, line.startswith("Test Passed")
            name = None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", type=pathlib.Path)
    parser.add_argument("--lines", type=int, default=40, help="lines shown of each failed test's output")
    args = parser.parse_args()
    log = args.build_dir / "Testing" / "Temporary" / "LastTest.log"
    if not log.exists():
        print(f"failed_tests_output: no {log}", file=sys.stderr)
        return 1
    failed = [(name, out) for name, out, passed in sections(log.read_text(errors="replace")) if not passed]
    for name, out in failed:
        print(f"\n--- the end of {name}'s output:")
        print("\n".join(out[-args.lines:]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
