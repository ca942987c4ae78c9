#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds no error, dpkg -i installs it, the
# program and kavelo-db work from /usr/bin (the help found in /usr/share/kavelo, the module of
# the disc libraries in /usr/lib/<arch>/kavelo), and dpkg -r removes every file it brought. Needs root (CI runs as root); elsewhere it says so and ends.
set -euo pipefail
deb="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "Pakettest: nur als root (dpkg -i); übersprungen."
  exit 0
fi
if dpkg-query -W -f='${Status}' kavelo 2>/dev/null | grep -q 'install ok installed'; then
  echo "Pakettest: kavelo ist schon installiert; der Test entfernt es nicht." >&2
  exit 1
fi
work=$(mktemp -d)
socket="$work/tmux.sock"
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  dpkg -r kavelo >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

lintian --fail-on error "$deb"
dpkg -i "$deb" >/dev/null
dpkg -L kavelo > "$work/files"

test "$(command -v kavelo)" = /usr/bin/kavelo
kavelo --version | grep -q '^kavelo [0-9]'
kavelo-db --version | grep -q '^kavelo-db [0-9]'
kavelo-db demo "$work/cds" 5 >/dev/null
# A cue sheet read with libcue and a Cyrillic title written in Latin letters with ICU, both in
# the module that the installed kavelo-db loads from /usr/lib/<arch>/kavelo.
printf 'PERFORMER "Мумий Тролль"\nTITLE "Морская"\nFILE "a.wav" WAVE\n  TRACK 01 AUDIO\n    TITLE "Утекай"\n    INDEX 01 00:00:00\n' \
  > "$work/sea.cue"
kavelo-db import-cue "$work/cds" "$work/sea.cue" >/dev/null
kavelo-db export "$work/cds" --csv "$work/cds.csv" >/dev/null
grep -q "Utekaj,Mumij Troll'" "$work/cds.csv"
man -l /usr/share/man/man1/kavelo.1.gz >/dev/null 2>&1

# The program in a terminal from /usr/bin: the about box, then F1 shows the help.
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work/cds" \
  "env TERM=tmux-256color LANG=C.UTF-8 /usr/bin/kavelo"
wait_for() {
  for _ in $(seq 1 100); do
    if tmux -S "$socket" capture-pane -p | grep -q "$1"; then return 0; fi
    sleep 0.05
  done
  echo "Pakettest: \"$1\" erscheint nicht. Bildschirm:" >&2
  tmux -S "$socket" capture-pane -p >&2
  return 1
}
wait_for "CD - Verwaltung"
tmux -S "$socket" send-keys Enter
wait_for "Datensatz #"
tmux -S "$socket" send-keys F1
wait_for "CD - Verwaltung: Übersicht"
tmux -S "$socket" send-keys Escape
tmux -S "$socket" send-keys M-x
tmux -S "$socket" kill-server 2>/dev/null || true

dpkg -r kavelo >/dev/null
left=0
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then
    echo "Pakettest: nach dpkg -r noch da: $path" >&2
    left=1
  fi
done < "$work/files"
for dir in /usr/share/kavelo /usr/share/doc/kavelo "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kavelo"; do
  if [ -e "$dir" ]; then
    echo "Pakettest: nach dpkg -r noch da: $dir" >&2
    left=1
  fi
done
[ "$left" -eq 0 ]
echo "Pakettest bestanden: installiert, benutzt und ohne Rest entfernt."
