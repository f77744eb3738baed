#!/bin/sh
# A simulation's per-seed lines must be byte for byte those of separate headless --autoplay runs
# of the same seeds from empty data folders, although its games share one process and run side by
# side; and it must leave the player's saved progress (here: a progress whose next level is the
# second, which would change every game) alone.
# Usage: simulate-matches-autoplay.sh SHOOTER WORK_DIR
set -e
shooter=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
saved="$work/saved"
"$shooter" --headless --levels 1 --seed 3 --data-dir "$saved" >/dev/null 2>&1
sums() { (cd "$saved" && find . -type f | sort | xargs md5sum); }
before=$(sums)

SHOOTER_DATA_DIR="$saved" "$shooter" --simulate --seeds 5-7 --levels 2 --threads 3 >"$work/simulated.txt"
for seed in 5 6 7; do
    "$shooter" --headless --autoplay --levels 2 --seed $seed --data-dir "$work/alone-$seed" 2>/dev/null |
        sed "s/^/seed $seed: /" >>"$work/alone.txt"
done
grep '^seed ' "$work/simulated.txt" >"$work/simulated-lines.txt"
if ! cmp -s "$work/alone.txt" "$work/simulated-lines.txt"; then
    echo "the simulation's lines differ from separate runs:"
    diff "$work/alone.txt" "$work/simulated-lines.txt" || true
    exit 1
fi
[ -s "$work/alone.txt" ] || { echo "the runs printed no level lines"; exit 1; }
grep -q '^level  played' "$work/simulated.txt" || { echo "no table after the lines"; exit 1; }
[ "$before" = "$(sums)" ] || { echo "the simulation changed the saved progress"; exit 1; }
echo "per-seed lines match separate runs; saved progress unchanged"
