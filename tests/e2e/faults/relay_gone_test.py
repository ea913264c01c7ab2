#!/usr/bin/env python3
"""The match's relay is killed while it runs; the players are told, and the match pays nobody. (fault_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import fault_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("relay_killed_mid_match", fault_cases.relay_killed_mid_match)
