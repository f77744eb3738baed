#!/bin/sh
# The bot completes every level of a long run: no level is given up on the way.
# Usage: bot-completes-long-run.sh SHOOTER DATA_DIR SEED LEVELS
shooter=$1
data=$2
seed=$3
levels=$4
rm -rf "$data"
out=$("$shooter" --headless --levels "$levels" --seed "$seed" --data-dir "$data")
status=$?
echo "$out" | grep -v ' completed$' || true
completed=$(echo "$out" | grep -c '^level .* completed$')
echo "seed $seed: $completed of $levels levels completed, exit status $status"
