#!/usr/bin/env bash
# What starting costs (bench/start_cost.py), this build beside the build named by
# KAVELO_PEER_BUILD (a build folder of the version to compare with), on a copy of the small
# benchmark catalogue. Without KAVELO_PEER_BUILD there is nothing to compare with.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${KAVELO_PEER_BUILD:-}" ]; then
  echo "start_cost: KAVELO_PEER_BUILD (Build-Ordner zum Vergleich) nicht gesetzt; übersprungen."
  exit 0
fi
small=$(bash bench/catalogue.sh small)
/usr/bin/python3 bench/start_cost.py "$small" "${KAVELO_START_ROUNDS:-11}" "${KAVELO_BUILD:-build}" \
  "$KAVELO_PEER_BUILD"
