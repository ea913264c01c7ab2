#!/usr/bin/env python3
"""A player alone loses the server; the failed log-ins' Play goes on on the device's own data, home, and asks no more. (rejoin_cases.py)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the helpers of tests/e2e
import rejoin_cases  # noqa: E402
from online_road import run_online  # noqa: E402

if __name__ == "__main__":
    run_online("rejoin_plays_on_without_server", rejoin_cases.plays_on_without_server)
