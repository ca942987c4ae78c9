#!/usr/bin/env bash
# kavelo-db's bulk import and export beside sqlite3 doing the same work in the same run:
#   - import-cddb of IMPORT_FILES (default 10,000) generated CDDB files into an empty catalogue,
#     and of the first LARGE_FILES of them (default 2,000) into a copy of the large generated
#     catalogue (bench/catalogue.sh large): its 960,000 songs leave room for 39,999 more, since
#     record numbers in the index keys have six digits, and 10,000 CDs bring about 120,000; beside
#     sqlite3 inserting the same CDs and songs, one transaction per CD (the same unit that
#     survives a crash), into an empty database and into one holding the large catalogue,
#     each with indexes on number, title and performer as the catalogue has;
#   - export --csv of the large catalogue beside sqlite3 -csv over the same rows (CDs joined
#     with their songs in number order).
# Prints wall seconds and the ratio kavelo-db / sqlite3 (goals: not above 1 for the export, at
# most 0.7 for the import into the large catalogue), and the peak resident memory of that import
# (goal: at most 24 MB).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$root/build/kavelo-db"
[ -x "$tool" ] || { echo "build/kavelo-db fehlt (make build)" >&2; exit 1; }
files="${IMPORT_FILES:-10000}"
large_files="${LARGE_FILES:-2000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seconds() {  # runs "$@" and prints its wall time in seconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>"$work/last.err" || { cat "$work/last.err" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }'
}

# runs "$@" and prints its peak resident memory in MB (the largest of its processes)
peak_mb() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
print("%.1f" % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024))
PY
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# The CDDB files and the same CDs as SQL, one transaction each.
mkdir -p "$work/cddb"
python3 - "$work/cddb" "$files" "$work/insert.sql" "$large_files" "$work/insert_large.sql" <<'PY'
import os, random, sys
folder, count, sql = sys.argv[1], int(sys.argv[2]), sys.argv[3]
first, first_sql = int(sys.argv[4]), open(sys.argv[5], "w")
rng = random.Random(1983)
words = "Liebe Nacht Sommer Regen Stadt Herz Zeit Traum Feuer Wasser Licht Morgen Wind".split()
def text(n):
    return " ".join(rng.choice(words) for _ in range(n))
def q(s):
    return "'" + s.replace("'", "''") + "'"
with open(sql, "w") as out:
    for i in range(count):
        tracks = rng.randint(8, 16)
        offsets, at = [], 150
        for _ in range(tracks):
            offsets.append(at)
            at += rng.randint(120, 420) * 75
        artist, title = "Band %d" % rng.randint(1, 3000), text(rng.randint(1, 4))
        songs = [text(rng.randint(1, 4)) for _ in range(tracks)]
        lines = ["# xmcd", "#", "# Track frame offsets:"] + ["#\t%d" % o for o in offsets]
        lines += ["#", "# Disc length: %d seconds" % (at // 75), "#", "DISCID=%08x" % i,
                  "DTITLE=%s / %s" % (artist, title), "DYEAR=%d" % rng.randint(1960, 2020),
                  "DGENRE=Pop"] + ["TTITLE%d=%s" % (t, s) for t, s in enumerate(songs)]
        lines += ["EXTD=", "PLAYORDER="]
        with open(os.path.join(folder, "%05d" % i), "w") as f:
            f.write("\n".join(lines) + "\n")
        block = "BEGIN;\nINSERT INTO cd(titel, interpret, anzahl) VALUES (%s, %s, %d);\n" % (
            q(title), q(artist), tracks)
        for t, s in enumerate(songs):
            block += ("INSERT INTO song(songnr, cdnr, interpret, titel) VALUES "
                     "(%d, last_insert_rowid_cd(), %s, %s);\n" % (t + 1, q(artist), q(s)))
        block += "COMMIT;\n"
        out.write(block)
        if i < first:
            first_sql.write(block)
PY
# sqlite3 has no variable for the CD's row id across statements: the songs take the highest one.
sed -i 's/last_insert_rowid_cd()/(SELECT max(nr) FROM cd)/' "$work/insert.sql" "$work/insert_large.sql"

schema="CREATE TABLE cd(nr INTEGER PRIMARY KEY, titel TEXT, interpret TEXT, dauer TEXT, jahr TEXT,
  art TEXT, anzahl INTEGER, stil TEXT, sonst TEXT);
CREATE TABLE song(songnr INTEGER, cdnr INTEGER, interpret TEXT, titel TEXT, dauer TEXT);
CREATE INDEX cd_titel ON cd(titel); CREATE INDEX cd_interpret ON cd(interpret);
CREATE INDEX song_nr ON song(cdnr, songnr); CREATE INDEX song_titel ON song(titel);
CREATE INDEX song_interpret ON song(interpret);"

# The large catalogue, as kavelo-db exports it, also into sqlite (not timed).
large="$(bash "$root/bench/catalogue.sh" large)"
cp -r "$large" "$work/large"
export_ours=$(seconds "$tool" export "$work/large" --csv "$work/large.csv")
python3 - "$work/large.csv" "$work/large.db" "$schema" <<'PY'
import csv, sqlite3, sys
db = sqlite3.connect(sys.argv[2])
db.executescript(sys.argv[3])
seen = set()
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = csv.reader(f)
    next(rows)
    for r in rows:
        nr = int(r[0])
        if nr not in seen:
            seen.add(nr)
            db.execute("INSERT INTO cd VALUES (?,?,?,?,?,?,?,?,?)", (nr, *r[1:6], int(r[6]), r[7], r[8]))
        if r[9]:
            db.execute("INSERT INTO song VALUES (?,?,?,?,?)", (int(r[9]), nr, r[11], r[10], r[12]))
db.commit()
PY
query="SELECT cd.nr, cd.titel, cd.interpret, cd.dauer, cd.jahr, cd.art, cd.anzahl, cd.stil,
  cd.sonst, song.songnr, song.titel, song.interpret, song.dauer FROM cd JOIN song ON
  song.cdnr = cd.nr ORDER BY cd.nr, song.songnr"
# Both write their CSV into a file in the same folder.
export_sqlite=$(seconds sqlite3 -csv -header -cmd ".output $work/sqlite.csv" "$work/large.db" \
  "$query")
rows=$(($(wc -l <"$work/large.csv") - 1))
echo "export --csv of the large catalogue ($rows rows): kavelo-db ${export_ours} s," \
  "sqlite3 -csv ${export_sqlite} s, ratio $(ratio "$export_ours" "$export_sqlite")" \
  "(each writing a file in $work)"

"$tool" create "$work/empty" >/dev/null
echo "$schema" | sqlite3 "$work/empty.db"
import_empty=$(seconds "$tool" import-cddb "$work/empty" "$work"/cddb/*)
sqlite_empty=$(seconds sqlite3 "$work/empty.db" ".read $work/insert.sql")
echo "import-cddb of $files CDDB files into an empty catalogue: kavelo-db ${import_empty} s," \
  "sqlite3 ${sqlite_empty} s, ratio $(ratio "$import_empty" "$sqlite_empty")"

mapfile -t first_files < <(ls "$work"/cddb/* | head -n "$large_files")
cp -r "$work/large" "$work/large-peak"
cp "$work/large.db" "$work/large-peak.db"
import_large=$(seconds "$tool" import-cddb "$work/large" "${first_files[@]}")
sqlite_large=$(seconds sqlite3 "$work/large.db" ".read $work/insert_large.sql")
# The peak of the same import, measured apart on a copy so that its timing stays plain.
peak_large=$(peak_mb "$tool" import-cddb "$work/large-peak" "${first_files[@]}")
peak_sqlite=$(peak_mb sqlite3 "$work/large-peak.db" ".read $work/insert_large.sql")
echo "import-cddb of $large_files CDDB files into the large catalogue: kavelo-db ${import_large} s," \
  "sqlite3 ${sqlite_large} s, ratio $(ratio "$import_large" "$sqlite_large");" \
  "peak kavelo-db ${peak_large} MB, sqlite3 ${peak_sqlite} MB"
