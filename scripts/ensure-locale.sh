#!/usr/bin/env bash
# The terminal tests run tmux with a UTF-8 locale; C.UTF-8 ships with Debian's libc.
set -euo pipefail
if ! locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$'; then
  echo "Kein UTF-8-Locale (C.UTF-8) gefunden; die Terminal-Tests brauchen es." >&2
  exit 1
fi
