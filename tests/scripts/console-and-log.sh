#!/bin/sh
# The game's information lines (the store's start-up banner, the catalogue paths) go to the log
# file in the data folder and stay off the player's console, which shows warnings, errors and the
# run's summaries; --verbose shows everything there too. A second run keeps the first one's log.
# Usage: console-and-log.sh SHOOTER DATA_DIR
set -e
shooter=$1
data=$2
rm -rf "$data"
quiet=$("$shooter" --headless --frames 30 --data-dir "$data" 2>&1)
banner='=== StoreManager Start() ==='
case $quiet in *"$banner"*) echo "the console shows information lines:"; echo "$quiet"; exit 1 ;; esac
case $quiet in *"Stopped after 30 frames."*) ;; *) echo "the console lacks the run's summary:"; echo "$quiet"; exit 1 ;; esac
grep -qxF "$banner" "$data/shooter.log" || { echo "the log file lacks the banner"; exit 1; }
verbose=$("$shooter" --headless --frames 30 --data-dir "$data" --verbose 2>&1)
case $verbose in *"$banner"*) ;; *) echo "--verbose does not show the banner:"; echo "$verbose"; exit 1 ;; esac
grep -qxF "$banner" "$data/shooter.log.1" || { echo "the previous run's log was not kept"; exit 1; }
echo "console quiet, log complete"
