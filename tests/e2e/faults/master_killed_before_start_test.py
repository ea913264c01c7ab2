#!/usr/bin/env python3
"""The master is killed before it flags the start; another player takes its part, and the match is played to the end.
(fault_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import fault_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("master_killed_before_start", fault_cases.master_killed_before_start)
