#!/bin/sh
# One seed plays one game: the bot's runs of the same seed must print the same level summaries and
# leave the same saved progress whatever must not matter, so each run changes some of it: the data
# folder's name, length and depth, the size of the environment, and how the memory allocator
# reuses freed memory (glibc's per-thread cache in a release build, AddressSanitizer's quarantine
# in a debug one). Several programs may be given (a debug and a release build): all must agree.
# Usage: same-seed-same-game.sh WORK_DIR SHOOTER [SHOOTER...]
set -e
work=$1
shift
seed=12345
levels=2
rm -rf "$work"
mkdir -p "$work"
# The data folders go under the system's temporary folder, where players' paths are short: the
# game once played differently in q7/dx12 and q7/dx123 there.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

long=$(printf '%0512d' 0)
run=0
play() {  # play SHOOTER DATA_DIR [VAR=VALUE...]: the summaries and the saved files, in one text
    shooter=$1
    data=$2
    shift 2
    run=$((run + 1))
    mkdir -p "$data"
    env "$@" "$shooter" --headless --levels $levels --seed $seed --data-dir "$data" \
        >"$work/out.$run" 2>"$work/err.$run" || { cat "$work/err.$run"; echo "run $run failed"; exit 1; }
    grep '^level ' "$work/out.$run" >"$work/game.$run"
    for file in $(cd "$data" && find . -name '*.json' -type f | sort); do
        echo "== $file" >>"$work/game.$run"
        cat "$data/$file" >>"$work/game.$run"
    done
}

for shooter in "$@"; do
    play "$shooter" "$data/q7/dx12"
    play "$shooter" "$data/q7/dx123" PADDING="$long"
    play "$shooter" "$data/much/deeper/than/the/others/a-data-folder-with-a-long-name" \
        PADDING="$long$long$long$long$long$long$long$long" \
        GLIBC_TUNABLES=glibc.malloc.tcache_count=0 ASAN_OPTIONS=quarantine_size_mb=0
    play "$shooter" "$data/q8x/dx12" PADDING=x GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4096
    rm -rf "$data"/*
done

[ "$(grep -c '^level .* completed' "$work/game.1")" -eq $levels ] || {
    cat "$work/game.1"
    echo "the first run did not complete $levels levels"
    exit 1
}
i=2
while [ $i -le $run ]; do
    if ! cmp -s "$work/game.1" "$work/game.$i"; then
        echo "run $i played another game than run 1:"
        diff "$work/game.1" "$work/game.$i" || true
        exit 1
    fi
    i=$((i + 1))
done
echo "$run runs of seed $seed played the same game"
