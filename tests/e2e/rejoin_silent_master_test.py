#!/usr/bin/env python3
"""A player whose link is cut rejoins while the master is silent, and simulates the match again from tick 0. (rejoin_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rejoin_cases  # noqa: E402
from game_process import run  # noqa: E402

if __name__ == "__main__":
    run(lambda: rejoin_cases.run_case(rejoin_cases.rejoin_from_tick_zero))
