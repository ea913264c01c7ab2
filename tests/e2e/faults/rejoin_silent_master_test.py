#!/usr/bin/env python3
"""A player frozen mid-match comes back while the master is silent, and simulates the match again from tick 0. (rejoin_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import rejoin_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("rejoin_from_tick_zero", rejoin_cases.rejoin_from_tick_zero)
