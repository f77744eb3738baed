#!/bin/sh
# A level the bot cannot complete is given up after 600 s of game time, and the program then exits
# with status 3, which scripts can tell from success (0), a failure (1) and a bad command line (2).
# The level is the game's first with its enemies taken out: the door opens only when an enemy
# dies, so it never opens. On the way the bot says once what it is stuck on.
# Usage: timed-out-level-exits-3.sh SHOOTER ASSETS WORK_DIR
shooter=$1
assets=$2
work=$3
rm -rf "$work"
mkdir -p "$work/assets/Scenes"
for entry in "$assets"/*; do
    [ "$(basename "$entry")" = Scenes ] || ln -s "$entry" "$work/assets/"
done
for scene in "$assets"/Scenes/*; do
    [ "$(basename "$scene")" = Level1.scene.json ] || ln -s "$scene" "$work/assets/Scenes/"
done
python3 - "$assets/Scenes/Level1.scene.json" "$work/assets/Scenes/Level1.scene.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for group in scene["objects"]:
    if group.get("name") == "Enemies":
        group["children"] = []
json.dump(scene, open(sys.argv[2], "w"), indent=1)
PY
"$shooter" --assets "$work/assets" --headless --level 1 --levels 1 --seed 7 --data-dir "$work/data" \
    >"$work/out" 2>"$work/err"
status=$?
cat "$work/out"
# Warnings may go to either stream; only the count matters.
cat "$work/out" "$work/err" | grep 'no headway'
echo "$(cat "$work/out" "$work/err" | grep -c 'no headway') report(s) of no headway"
echo "exit status $status"
