"""The goals of the index files in bounded memory, measured on the benchmark catalogues.

Start-up of the program until its first screen (record window and about box) is drawn, on
the large and the small catalogue, and the resident memory of the waiting program; the first
start without index files beside `kavelo-db reindex`; `kavelo-db reindex` beside sqlite3
creating the same three song indexes with synchronous=off (neither waits for the disk); `kavelo-db check` beside sqlite3's
integrity_check over the same rows and indexes. Each time is the best of a few runs, each peak
the child's ru_maxrss from wait4. Usage: index_goals.py BUILD_DIR LARGE_DIR SMALL_DIR CACHE_DIR
"""

import fcntl
import os
import pty
import select
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import termios
import time

from terminal_reading import read_until_quiet, status_kb

build, large, small, cache = sys.argv[1:5]
kavelo = os.path.abspath(os.path.join(build, "kavelo"))
kavelo_db = os.path.abspath(os.path.join(build, "kavelo-db"))
work = tempfile.mkdtemp(prefix="kavelo_goals_")


def copy_catalogue(source, with_indexes=True):
    target = tempfile.mkdtemp(dir=work)
    for name in os.listdir(source):
        if name.startswith(".") or (not with_indexes and name.endswith(".IND")):
            continue
        shutil.copy(os.path.join(source, name), target)
    return target


def run_measured(argv, limit=None):
    """Runs argv under GNU time; returns (seconds, peak kB, exit code). The peak is the
    child's own ru_maxrss: GNU time is small, so its copy before the exec weighs little."""
    report = os.path.join(work, "time.txt")
    start = time.monotonic()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M %U %S", "-o", report] + argv,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    try:
        code = child.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, 9)  # GNU time and the command it runs
        child.wait()
        return float("inf"), 0, 0
    seconds = time.monotonic() - start
    with open(report) as f:
        peak, user, system = f.read().split()[-3:]
    CPU[tuple(argv[:2])] = min(CPU.get(tuple(argv[:2]), 1e9), float(user) + float(system))
    return seconds, int(peak), code


# The least CPU time (user + system) each command took, by its first two words.
CPU = {}


FIRST_START_LIMIT = 180


def start_program(folder, limit=60):
    """Starts the program on a terminal of 80 x 25 in folder; returns (seconds until the first
    screen was drawn, VmRSS kB, VmHWM kB, seconds Alt-X took); the seconds are None when the
    screen was not drawn within limit seconds."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ["TERM"] = "xterm"
        os.execv(kavelo, [kavelo])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    drawn = read_until_quiet(fd, b"V.1.21", start + limit, quiet=0.25)
    if drawn is None:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        os.close(fd)
        return None, 0, 0, 0
    rss, hwm = status_kb(pid, "VmRSS"), status_kb(pid, "VmHWM")
    os.write(fd, b"\r")  # closes the about box
    read_until_quiet(fd, b"", time.monotonic() + 5, quiet=0.2)
    quit_start = time.monotonic()
    os.write(fd, b"\x1bx")  # Alt-X
    while True:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                if not os.read(fd, 65536):
                    break
            except OSError:
                break
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        if time.monotonic() - quit_start > 30:
            os.kill(pid, 9)
            break
    os.waitpid(pid, 0) if not done else None
    quit_time = time.monotonic() - quit_start
    os.close(fd)
    return drawn - start, rss, hwm, quit_time


def best_start(source, runs=3):
    results = []
    for _ in range(runs):
        folder = copy_catalogue(source)
        results.append(start_program(folder))
        shutil.rmtree(folder)
    return min(r[0] for r in results), max(r[1] for r in results), max(r[2] for r in results), \
        min(r[3] for r in results)


def song_database(source):
    """The songs of CD2.DBF in an sqlite database without indexes, made once in the cache."""
    path = os.path.join(cache, "sqlite-" + os.path.basename(os.path.normpath(source)) + ".db")
    if os.path.exists(path):
        return path
    with open(os.path.join(source, "CD2.DBF"), "rb") as f:
        data = f.read()
    count, header, length = struct.unpack_from("<IHH", data, 4)
    fields, at = [], 32
    while data[at] != 0x0D:
        fields.append((data[at:at + 11].split(b"\0")[0].decode(), data[at + 16]))
        at += 32
    offsets, o = [], 1
    for name, width in fields:
        offsets.append((name, o, width))
        o += width
    tmp = path + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    db.execute("create table songs (" + ", ".join(n for n, _, _ in offsets) + ")")
    rows = ([data[header + r * length + o:header + r * length + o + w].decode("cp437")
             for _, o, w in offsets] for r in range(count))
    db.executemany("insert into songs values (" + ", ".join("?" * len(offsets)) + ")", rows)
    db.commit()
    db.close()
    os.rename(tmp, path)
    return path


# kavelo-db reindex writes its index files and renames them into place without waiting for the
# disk; sqlite3 with synchronous=off does not wait either.
CREATE = ("pragma synchronous=off; create index s_nr on songs(CDNR, SONGNR); "
          "create index s_titel on songs(TITEL); create index s_inter on songs(INTERPRET);")


def best(f, runs=2):
    results = [f() for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def reindex_run():
    folder = copy_catalogue(large)
    result = run_measured([kavelo_db, "reindex", folder])
    shutil.rmtree(folder)
    return result


def check_run():
    folder = copy_catalogue(large)
    result = run_measured([kavelo_db, "check", folder])
    shutil.rmtree(folder)
    if result[2] != 0:
        raise RuntimeError("kavelo-db check found the catalogue damaged")
    return result


def make_list_shaped(folder, name):
    """Rewrites the index file name as appending the records in number order grows it: node n
    holds record n, its right child is node n + 1 (the records are in key order already)."""
    path = os.path.join(folder, name)
    with open(path, "rb") as f:
        data = f.read()
    key_length = data[10]
    size = key_length + 21
    count = struct.unpack_from("<i", data, 13)[0]
    keys = [b""] * (count + 1)
    for n in range(1, len(data) // size):
        record = data[n * size:(n + 1) * size]
        rec_no = struct.unpack_from("<i", record, 0)[0]
        if 1 <= rec_no <= count:
            keys[rec_no] = record[20:size]
    if any(keys[r] > keys[r + 1] for r in range(1, count)):
        raise RuntimeError(name + ": the records are not in key order")
    out = bytearray(data[:size])
    struct.pack_into("<ii", out, 2, 1, count)
    for n in range(1, count + 1):
        out += struct.pack("<iiiii", n, n, n + 1 if n < count else 0, 0, n - 1) + keys[n]
    with open(path, "wb") as f:
        f.write(out)


LIST_CHECK_LIMIT = 120


def list_check_run():
    folder = copy_catalogue(large)
    for name in ("CDNR.IND", "CDSNR.IND"):
        make_list_shaped(folder, name)
    result = run_measured([kavelo_db, "check", folder], LIST_CHECK_LIMIT)
    shutil.rmtree(folder)
    if result[2] != 0:
        raise RuntimeError("kavelo-db check found the list-shaped catalogue damaged")
    return result


db_copy = os.path.join(work, "create.db")


def sqlite_create_run(db):
    copy = db_copy
    shutil.copy(db, copy)
    result = run_measured(["sqlite3", copy, CREATE])
    os.remove(copy)
    return result


def first_start_run():
    folder = copy_catalogue(large, with_indexes=False)
    seconds = start_program(folder, FIRST_START_LIMIT)[0]
    shutil.rmtree(folder)
    return (seconds if seconds is not None else float("inf")), 0


def ratio_line(what, ours, peer, peer_name, goal):
    ratio = ours / peer
    verdict = "ok" if ratio <= goal else "over"
    print(f"{what:<44} {ours:8.3f} s   {peer_name} {peer:8.3f} s   {ratio:5.2f} x "
          f"(goal <= {goal}) {verdict}")


def cpu_line(what, ours, peer, goal):
    verdict = "ok" if ours / peer <= goal else "over"
    print(f"{what:<44} {ours:8.3f} s   CPU     {peer:8.3f} s   {ours / peer:5.2f} x "
          f"(goal <= {goal}) {verdict}")


def peak_line(what, kb, goal_mb):
    mb = kb / 1024
    verdict = "ok" if mb <= goal_mb else "over"
    print(f"{what:<44} {mb:8.1f} MB (goal <= {goal_mb} MB) {verdict}")


try:
    db = song_database(large)
    large_start, large_rss, large_hwm, large_quit = best_start(large)
    small_start, small_rss, _, small_quit = best_start(small)
    ratio_line("start-up until drawn, large / small", large_start, small_start, "small", 1.2)
    peak_line("resident memory of the waiting program, large", large_rss, 16)
    print(f"{'  (small: VmRSS; large: VmHWM)':<44} {small_rss / 1024:8.1f} MB / "
          f"{large_hwm / 1024:.1f} MB")
    print(f"{'Alt-X, large / small':<44} {large_quit:8.3f} s   small {small_quit:8.3f} s")
    reindex_time, reindex_peak = best(reindex_run)
    first_time, _ = best(first_start_run, runs=1)
    if first_time == float("inf"):
        print(f"{'first start without index files / reindex':<44} > {FIRST_START_LIMIT} s   "
              f"reindex {reindex_time:8.3f} s   over")
    else:
        ratio_line("first start without index files / reindex", first_time, reindex_time,
                   "reindex", 1.2)
    sqlite_time, sqlite_peak = best(lambda: sqlite_create_run(db))
    ratio_line("kavelo-db reindex / sqlite3 3 song indexes", reindex_time, sqlite_time,
               "sqlite3", 0.3)
    cpu_line("  the same in CPU time", CPU[(kavelo_db, "reindex")], CPU[("sqlite3", db_copy)],
             0.7)
    peak_line("kavelo-db reindex peak", reindex_peak, 16)
    print(f"{'  sqlite3 create index peak':<44} {sqlite_peak / 1024:8.1f} MB")
    print(f"{'  (both in ' + work + ', neither waiting for the disk)':<44}")
    indexed = os.path.join(work, "indexed.db")
    shutil.copy(db, indexed)
    subprocess.run(["sqlite3", indexed, CREATE], check=True)
    check_time, check_peak = best(check_run, runs=1)
    integrity_time, integrity_peak = best(
        lambda: run_measured(["sqlite3", indexed, "pragma integrity_check;"]))
    ratio_line("kavelo-db check / sqlite3 integrity_check", check_time, integrity_time,
               "sqlite3", 0.5)
    cpu_line("  the same in CPU time", CPU[(kavelo_db, "check")], CPU[("sqlite3", indexed)], 0.5)
    peak_line("kavelo-db check peak", check_peak, 32)
    print(f"{'  sqlite3 integrity_check peak':<44} {integrity_peak / 1024:8.1f} MB")
    list_time, list_peak = best(list_check_run, runs=1)
    if list_time == float("inf"):
        print(f"{'kavelo-db check, CDNR and CDSNR grown in order':<44} > {LIST_CHECK_LIMIT} s "
              f"(stopped)   balanced {check_time:8.3f} s")
    else:
        print(f"{'kavelo-db check, CDNR and CDSNR grown in order':<44} {list_time:8.3f} s   "
              f"balanced {check_time:8.3f} s   {list_time / check_time:5.2f} x, "
              f"peak {list_peak / 1024:.1f} MB")
finally:
    shutil.rmtree(work, ignore_errors=True)
