#!/usr/bin/env python3
"""A player killed mid-match comes back and rejoins the running match from the master's snapshot. (rejoin_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import rejoin_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("rejoin_by_snapshot", rejoin_cases.rejoin_by_snapshot)
