#!/usr/bin/env bash
# Idle CPU time of the terminal driver: console-check (a clock that ticks every second) runs
# in a detached tmux session with nothing to do; after IDLE_SECONDS (default 60) the script
# prints the CPU time (user + system, from /proc/<pid>/stat) the process used meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${IDLE_SECONDS:-60}
binary=$(pwd)/build/console-check
socket="kavelo-bench-idle-$$"
dir=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

printf 'set -g status off\nset -g default-terminal tmux-256color\n' > "$dir/tmux.conf"
env -u TMUX tmux -L "$socket" -f "$dir/tmux.conf" new-session -d -x 80 -y 25 \
  "cd '$dir' && LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c 'echo \$\$ > pid; exec \"\$0\"' '$binary'"
for _ in $(seq 100); do
  [ -s "$dir/pid" ] && [ "$(readlink "/proc/$(cat "$dir/pid")/exe" 2>/dev/null)" = "$binary" ] && break
  sleep 0.05
done
pid=$(cat "$dir/pid")

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
sleep 1  # past the start-up
before=$(ticks)
sleep "$seconds"
after=$(ticks)
used=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.3f", t / hz }')
screen=$(env -u TMUX tmux -L "$socket" capture-pane -p | head -1)
echo "console-check idle for ${seconds} s with a clock on screen: ${used} s CPU time"
echo "first row at the end: ${screen}"
