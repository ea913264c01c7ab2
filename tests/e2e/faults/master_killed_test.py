#!/usr/bin/env python3
"""The master is killed while the match runs; the other players end it on the same scores. (fault_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import fault_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("master_killed_after_start", fault_cases.master_killed_after_start)
