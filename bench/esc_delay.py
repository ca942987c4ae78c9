#!/usr/bin/env python3
"""How the Esc delay copes with a key sequence that reaches the program in two pieces.

First through tmux: console-check runs in a tmux pane with ESCDELAY=0 (no wait at all) and
F1 is sent TRIALS times as tmux sends a key; every one arriving as F1 shows that tmux passes
a key's bytes on in one piece. Then directly on a pseudo-terminal: F1 (ESC O P) is written as ESC, a gap, then "OP",
TRIALS times per gap, and the table counts how often the program saw F1 ("Taste: 0x3B00")
rather than Esc followed by letters. A terminal, tmux and ssh write the bytes of one key at
once, so a gap only appears when a sequence is cut between two reads on a loaded machine;
the default delay must cover that, and ESCDELAY raises it for slow lines.
"""
import os
import pty
import select
import sys
import time

CHECK = os.path.join(os.path.dirname(__file__), "..", "build", "console-check")
TRIALS = int(os.environ.get("TRIALS", "20"))
GAPS_MS = [0, 1, 2, 4, 6, 8, 12, 20, 40]


def read_for(fd, seconds):
    out = b""
    end = time.monotonic() + seconds
    while True:
        left = end - time.monotonic()
        if left <= 0:
            return out
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                out += os.read(fd, 65536)
            except OSError:
                return out


def run(escdelay):
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("ESCDELAY", None)
    if escdelay is not None:
        env["ESCDELAY"] = str(escdelay)
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(CHECK, [CHECK], env)
    os.set_blocking(fd, False)
    import fcntl, struct, termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    read_for(fd, 1.0)
    row = []
    for gap in GAPS_MS:
        hits = 0
        for _ in range(TRIALS):
            os.write(fd, b"a")
            read_for(fd, 0.03)
            os.write(fd, b"\x1b")
            time.sleep(gap / 1000)
            os.write(fd, b"OP")
            if b"3B00" in read_for(fd, 0.08):
                hits += 1
        row.append(f"{gap:>3} ms {hits:>2}/{TRIALS}")
    os.write(fd, b"\x11")  # Ctrl-Q ends console-check
    read_for(fd, 0.3)
    os.waitpid(pid, 0)
    label = "unset" if escdelay is None else str(escdelay)
    print(f"ESCDELAY={label:<6} gap: " + "  ".join(row))


def run_in_tmux():
    import subprocess
    socket = f"kavelo-esc-{os.getpid()}"

    def tmux(*args):
        return subprocess.run(["tmux", "-L", socket, *args], capture_output=True, text=True)

    tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
         f"TERM=tmux-256color LANG=C.UTF-8 ESCDELAY=0 {CHECK}")
    tmux("set", "-g", "escape-time", "0")
    time.sleep(1.0)
    hits = 0
    for _ in range(TRIALS):
        tmux("send-keys", "a")
        time.sleep(0.03)
        tmux("send-keys", "F1")
        time.sleep(0.05)
        if "Taste: 0x3B00" in tmux("capture-pane", "-p").stdout:
            hits += 1
    tmux("kill-server")
    print(f"tmux, ESCDELAY=0: F1 {hits}/{TRIALS}")


if __name__ == "__main__":
    if not os.access(CHECK, os.X_OK):
        sys.exit("console-check fehlt (make build)")
    run_in_tmux()
    for value in (None, 0, 25, 100):
        run(value)
