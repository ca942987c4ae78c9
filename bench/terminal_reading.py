"""Reading a program's terminal for the start-up benchmarks (index_goals.py, start_cost.py):
until its first screen is drawn, and the memory figures of the waiting program."""

import os
import select
import time


def status_kb(pid, field):
    """A field of /proc/PID/status in kB (VmRSS, VmHWM), -1 when it is missing."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def read_until_quiet(fd, marker, deadline, quiet):
    """Reads the terminal until marker has been seen and nothing more came for quiet
    seconds; returns the time of the last output (or None when the deadline passed)."""
    seen, text, last = False, b"", None
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            if seen:
                return last
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return last if seen else None
        if not chunk:
            return last if seen else None
        last = time.monotonic()
        text = (text + chunk)[-4096:]
        seen = seen or marker in text
    return None
