#!/usr/bin/env python3
"""A player alone loses the server; past the lost-link dialog the failed log-ins are told, and the game quits cleanly. (rejoin_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import rejoin_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("rejoin_without_server", rejoin_cases.rejoin_without_server)
