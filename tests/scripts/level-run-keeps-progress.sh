#!/bin/sh
# A designer's run of one level (--level) must leave the saved progress it started from alone:
# the bot completes the level, which books coins, score and the next level, and afterwards every
# file of saved progress in the data folder is byte for byte what it was (the game's log files,
# shooter.log and the previous run's shooter.log.1, are not progress and change with every run).
# Usage: level-run-keeps-progress.sh SHOOTER DATA_DIR
set -e
shooter=$1
data=$2
rm -rf "$data"
# A menu visit writes a new player's progress: the coins and both catalogues.
"$shooter" --headless --frames 30 --data-dir "$data" >/dev/null
sums() { (cd "$data" && find . -type f ! -name 'shooter.log*' | sort | xargs md5sum); }
before=$(sums)
[ -n "$before" ] || { echo "the menu wrote no progress to compare with"; exit 1; }
"$shooter" --headless --level 1 --levels 1 --seed 7 --data-dir "$data" | grep 'level 1: .* completed'
if [ "$before" = "$(sums)" ]; then
    echo "saved progress unchanged"
else
    printf 'the saved progress changed\nbefore:\n%s\nafter:\n%s\n' "$before" "$(sums)"
    exit 1
fi
