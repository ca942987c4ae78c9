"""What starting costs: the program until its first screen is drawn (on a terminal of 80 x 25)
and the resident memory of the waiting program; `kavelo-db --version` and the reading
commands check, stats and export --csv on the small benchmark catalogue (time and peak
memory); the shared libraries each program links. Every figure is measured for each build
given in the same run, alternating, best of the rounds (time) and largest (memory); the ratio
is the first build's time over the last's.

Usage: start_cost.py CATALOGUE_DIR ROUNDS BUILD_DIR PEER_BUILD_DIR [MORE_BUILD_DIRS...]
"""

import fcntl
import os
import pty
import random
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

from terminal_reading import read_until_quiet, status_kb

catalogue, rounds, builds = sys.argv[1], int(sys.argv[2]), [os.path.abspath(b) for b in sys.argv[3:]]
work = tempfile.mkdtemp(prefix="kavelo_start_")


def copy_catalogue():
    target = tempfile.mkdtemp(dir=work)
    for name in os.listdir(catalogue):
        if not name.startswith("."):
            shutil.copy(os.path.join(catalogue, name), target)
    return target


def start_program(program, folder, limit=30):
    """(seconds until the first screen, VmRSS kB of the waiting program); ends it with Alt-X."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ["TERM"] = "xterm"
        os.execv(program, [program])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    drawn = read_until_quiet(fd, b"V.1.21", start + limit, quiet=0.05)
    rss = status_kb(pid, "VmRSS") if drawn is not None else 0
    os.write(fd, b"\r\x1bx")  # closes the about box, then Alt-X
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                os.read(fd, 65536)
            except OSError:
                pass
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    os.close(fd)
    return (drawn - start if drawn is not None else float("inf")), rss


def run_command(argv, folder):
    """(seconds, peak kB) of argv run in folder under GNU time, whose own copy before the exec
    weighs little in the peak; None when the command failed (a peer that does not know it)."""
    report = os.path.join(work, "time.txt")
    start = time.monotonic()
    status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, cwd=folder,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    seconds = time.monotonic() - start
    if status != 0 and argv[1] != "--version":  # an old build knows no --version
        return None
    with open(report) as f:
        return seconds, int(f.read().split()[-1])


def library_count(program):
    out = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return sum(1 for line in out.splitlines() if "=>" in line or line.strip().startswith("/"))


def measurements(folder):
    """name -> function(build dir) -> (seconds, kB)."""
    out = os.path.join(work, "export.csv")
    return {
        "kavelo: first screen": lambda b: start_program(os.path.join(b, "kavelo"), folder),
        "kavelo-db --version": lambda b: run_command([os.path.join(b, "kavelo-db"),
                                                      "--version"], folder),
        "kavelo-db check": lambda b: run_command([os.path.join(b, "kavelo-db"), "check", "."],
                                                 folder),
        "kavelo-db stats": lambda b: run_command([os.path.join(b, "kavelo-db"), "stats", "."],
                                                 folder),
        "kavelo-db reindex": lambda b: run_command([os.path.join(b, "kavelo-db"), "reindex",
                                                    "."], folder),
        "kavelo-db export --csv": lambda b: run_command(
            [os.path.join(b, "kavelo-db"), "export", ".", "--csv", out], folder),
    }


def figure(result):
    if result is None:
        return f"{'-':>20}"
    return f"{result[0] * 1000:8.1f} ms {result[1] / 1024:6.1f} MB"


def main():
    if len(builds) < 2:
        sys.exit(__doc__)
    for b in builds:
        for tool in ("kavelo", "kavelo-db"):
            if not os.access(os.path.join(b, tool), os.X_OK):
                sys.exit(f"{b}/{tool} fehlt")
    folder = copy_catalogue()
    best = {}
    for _ in range(rounds):
        # The menu bar's clock redraws each second: a pause of a random length keeps the
        # rounds from falling on the same phase of it, so that no build is always measured
        # up to a redraw.
        time.sleep(random.uniform(0, 1))
        for name, measure in measurements(folder).items():
            for b in builds:
                result = measure(b)
                if result is None:
                    best[(name, b)] = None
                    continue
                old = best.get((name, b), (float("inf"), 0)) or (float("inf"), 0)
                best[(name, b)] = (min(old[0], result[0]), max(old[1], result[1]))
    print(f"{'best of ' + str(rounds):<26}" + "".join(f"{os.path.basename(os.path.dirname(b)) + '/' + os.path.basename(b):>21}" for b in builds) + f"{'ratio':>7}")
    for name in measurements(folder):
        results = [best[(name, b)] for b in builds]
        first, last = results[0], results[-1]
        print(f"{name:<26}" + "".join(" " + figure(r) for r in results) +
              f"{first[0] / last[0] if first and last else float('nan'):7.2f}")
    for tool in ("kavelo", "kavelo-db"):
        print(f"{'shared libraries, ' + tool:<26}" +
              "".join(f"{library_count(os.path.join(b, tool)):>21}" for b in builds))
    shutil.rmtree(work)


main()
