#!/usr/bin/env python3
"""Turns the compact level layouts in assets/Levels/*.level.txt into level scenes.

    python3 tools/make_levels.py            # every layout, scenes written to assets/Scenes/
    python3 tools/make_levels.py --check    # exit 1 when a committed scene is out of date

The layout format is described in docs/levels.md. The scenes are generated: edit the layout and
run this tool rather than editing the scene by hand.
"""
import argparse
import difflib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
KINDS = {"Grunt", "Gunner", "Heavy"}
WALL, CRATE, START, DOOR, FLOOR = "#", "%", "@", "^", "."
WALL_HEIGHT = 3.0


class LayoutError(Exception):
    """One or more problems, each a line `FILE:LINE:COLUMN: what` (lines and columns of the file)."""

    def __init__(self, *lines):
        super().__init__("\n".join(lines))


def shown(path):
    """The layout's path as a designer would type it: relative to the working folder when inside it."""
    try:
        return str(path.resolve().relative_to(pathlib.Path.cwd()))
    except ValueError:
        return str(path)


def nearest(word, choices):
    close = difflib.get_close_matches(word, sorted(choices), n=3, cutoff=0.6)
    return "; did you mean " + " or ".join(repr(c) for c in close) + "?" if close else ""


class Layout:
    """The parsed layout: its settings, its map rows, and where each cell is in the file."""

    def __init__(self, path):
        self.path = path
        self.name = shown(path)
        self.meta, self.rows, self.kinds = {}, [], {}
        self.row_lines = []  # the file's line number of each map row

    def at(self, c, r):
        """`FILE:LINE:COLUMN` of map cell (c, r), as an editor counts them."""
        return f"{self.name}:{self.row_lines[r]}:{c + 1}"

    def line_col(self, c, r):
        return f"line {self.row_lines[r]}, column {c + 1}"


def parse(path):
    """Reads a layout: `key: value` lines, then the map after a line `map:`."""
    layout = Layout(path)
    try:
        text = path.read_text(encoding="utf-8")
    except UnicodeDecodeError as error:
        line = path.read_bytes()[:error.start].count(b"\n") + 1
        raise LayoutError(f"{layout.name}:{line}: not a text layout (the byte 0x{error.object[error.start]:02X} "
                          f"is not UTF-8)") from None
    except OSError as error:
        raise LayoutError(f"{layout.name}: cannot be read ({error.strerror})") from None
    in_map = False
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if not in_map:
            if not line or line.startswith(";"):
                continue
            if line == "map:":
                in_map = True
                continue
            key, sep, value = line.partition(":")
            if not sep:
                raise LayoutError(f"{layout.name}:{number}:1: expected 'key: value' or 'map:', found {line!r}")
            key, value = key.strip(), value.strip()
            if len(key) == 1 and key.isupper():
                if value not in KINDS:
                    column = raw.index(value, raw.index(":") + 1) + 1 if value else len(raw) + 1
                    raise LayoutError(f"{layout.name}:{number}:{column}: enemy {key} has unknown kind {value!r} "
                                      f"(kinds: {', '.join(sorted(KINDS))}){nearest(value, KINDS)}")
                layout.kinds[key] = value
            else:
                layout.meta[key] = value
        elif line:
            layout.rows.append(line)
            layout.row_lines.append(number)
    if not layout.rows:
        raise LayoutError(f"{layout.name}: no map (the map follows a line 'map:')")
    width = len(layout.rows[0])
    problems = []
    for r, row in enumerate(layout.rows):
        if len(row) != width:
            problems.append(f"{layout.at(min(len(row), width), r)}: this map row is {len(row)} cells wide, "
                            f"the first (line {layout.row_lines[0]}) is {width}")
    if problems:
        raise LayoutError(*problems)
    return layout


def cells(rows, symbol):
    return {(c, r) for r, row in enumerate(rows) for c, ch in enumerate(row) if ch == symbol}


def rectangles(found):
    """Covers a set of cells with few rectangles: runs along rows, then equal runs stacked."""
    left = set(found)
    result = []
    for (c, r) in sorted(found, key=lambda p: (p[1], p[0])):
        if (c, r) not in left:
            continue
        w = 1
        while (c + w, r) in left:
            w += 1
        h = 1
        while all((c + i, r + h) in left for i in range(w)):
            h += 1
        for dr in range(h):
            for i in range(w):
                left.discard((c + i, r + dr))
        result.append((c, r, w, h))
    return result


class Builder:
    def __init__(self, name, rows):
        self.name = name
        self.rows = rows
        self.width, self.height = len(rows[0]), len(rows)
        self.next_id = 1

    def id(self):
        self.next_id += 1
        return self.next_id - 1

    def at(self, c, r, w=1, h=1):
        """World x, z of the centre of a block of cells; row 0 is the top (+z, the door side)."""
        return round(c + w / 2 - self.width / 2, 3), round(self.height / 2 - r - h / 2, 3)


def block(builder, name, rect, colour, tag=None):
    c, r, w, h = rect
    x, z = builder.at(c, r, w, h)
    obj = {"name": name, "layer": "Obstacle", "transform": {"position": [x, WALL_HEIGHT / 2 - 0.5, z]},
           "components": [{"type": "ShapeRenderer", "size": [w, h], "fillColor": colour},
                          {"type": "BoxCollider", "size": [w, WALL_HEIGHT, h]}]}
    if tag:
        obj["tag"] = tag
    return obj


def rect_ui(name, components=(), children=(), active=True, oid=None, **rect):
    obj = {"name": name, "components": [dict({"type": "RectTransform"}, **rect)] + list(components)}
    if children:
        obj["children"] = list(children)
    if not active:
        obj["active"] = False
    if oid is not None:
        obj["id"] = oid
    return obj


def label(name, text, size, oid=None, colour=(1, 1, 1, 1), **rect):
    rect.setdefault("sizeDelta", [400, 60])
    return rect_ui(name, [{"type": "Text", "text": text, "fontSize": size, "color": list(colour),
                           "raycastTarget": False}], oid=oid, **rect)


def button(name, text, target, method, y):
    return rect_ui(name, [{"type": "Image", "color": [0.95, 0.55, 0.15, 1]},
                          {"type": "Button", "onClick": [{"target": {"ref": target}, "method": method}]}],
                   [label("Label", text, 30, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
                   anchoredPosition=[0, y], sizeDelta=[260, 72])


def in_file_order(found):
    return sorted(found, key=lambda p: (p[1], p[0]))


def check_symbols(layout):
    """Every cell must be a known symbol; each stray one is named where it stands."""
    kinds = layout.kinds
    known = set(WALL + CRATE + START + DOOR + FLOOR) | set(kinds) | {k.lower() for k in kinds}
    problems = []
    for r, row in enumerate(layout.rows):
        for c, ch in enumerate(row):
            if ch in known:
                continue
            if ch.isupper():
                why = f"enemy {ch} has no kind: add a line such as '{ch}: Grunt' before 'map:'"
            elif ch.islower():
                why = f"patrol point '{ch}' belongs to no enemy: there is no line '{ch.upper()}: <kind>'"
            else:
                why = "the symbols are . # % @ ^, A-Z for enemies and a-z for their patrol points"
            problems.append(f"{layout.at(c, r)}: unknown map symbol {ch!r} ({why})")
    if problems:
        raise LayoutError(*problems)


def check_one(layout, found, what):
    """Exactly one cell of `found`: none is said once, each extra one where it stands."""
    found = in_file_order(found)
    if not found:
        raise LayoutError(f"{layout.name}: the map has no {what}")
    first = found[0]
    if len(found) > 1:
        raise LayoutError(*(f"{layout.at(c, r)}: a second {what} (the first is at {layout.line_col(*first)}); "
                            f"the map needs exactly one" for c, r in found[1:]))


def build(path):
    layout = parse(path)
    meta, rows, kinds = layout.meta, layout.rows, layout.kinds
    name = meta.get("name", path.name.split(".")[0])
    b = Builder(name, rows)
    objects = []

    check_symbols(layout)
    starts = cells(rows, START)
    check_one(layout, starts, f"hero start '{START}'")
    doors = rectangles(cells(rows, DOOR))
    if len(doors) != 1:
        if not doors:
            raise LayoutError(f"{layout.name}: the map has no door '{DOOR}'")
        first = layout.line_col(doors[0][0], doors[0][1])
        raise LayoutError(*(f"{layout.at(c, r)}: the door '{DOOR}' must be one straight run of cells; this run "
                            f"is apart from the one at {first}" for c, r, _, _ in doors[1:]))

    objects.append({"name": "Navigation", "components": [
        {"type": "NavMeshSettings", "agentRadius": 0.45, "agentHeight": 2, "cellSize": 0.2}]})
    # 26 units across the portrait window: the whole width of the narrower arenas, and an enemy at
    # its longest sight range (12) from the hero is still on screen. The hero is framed between
    # the stick and the top bar, and the view stops at the arena's outer walls (see docs/levels.md).
    # The overlays' ids are handed out with the HUD's, below.
    camera = {"type": "TopDownCamera", "targetTag": "Player", "viewSize": 26, "smoothTime": 0.15,
              "boundsMin": [-b.width / 2, -b.height / 2], "boundsMax": [b.width / 2, b.height / 2]}
    objects.append({"name": "Camera", "components": [camera]})
    # The floor stays out of line casts so a line of fire along the ground is never blocked by it.
    objects.append({"name": "Floor", "layer": "Ignore Raycast", "transform": {"position": [0, -0.5, 0]},
                    "components": [{"type": "ShapeRenderer", "size": [b.width, b.height],
                                    "fillColor": [0.22, 0.26, 0.24, 1], "sortingOrder": -10},
                                   {"type": "BoxCollider", "size": [b.width, 1, b.height]}]})
    walls = [block(b, f"Wall{i + 1}", rect, [0.46, 0.47, 0.52, 1]) for i, rect in enumerate(rectangles(cells(rows, WALL)))]
    objects.append({"name": "Walls", "children": walls})
    crates = [block(b, f"Crate{i + 1}", rect, [0.56, 0.4, 0.24, 1]) for i, rect in enumerate(rectangles(cells(rows, CRATE)))]
    if crates:
        objects.append({"name": "Crates", "children": crates})

    door_id = b.id()
    dc, dr, dw, dh = doors[0]
    dx, dz = b.at(dc, dr, dw, dh)
    objects.append({"id": door_id, "name": "Door", "template": "Templates/Door.template.json",
                    "transform": {"position": [dx, 1, dz]},
                    "components": [{"type": "ShapeRenderer", "size": [dw, dh]},
                                   {"type": "BoxCollider", "size": [dw, WALL_HEIGHT, dh]}]})

    # Enemies: an upper-case letter is an enemy, the same letter in lower case its patrol points.
    points, enemies = [], []
    count = {}
    for letter in sorted(kinds):
        spots = in_file_order(cells(rows, letter))
        check_one(layout, spots, f"enemy {letter}")
        route = in_file_order(cells(rows, letter.lower()))
        if not route:
            raise LayoutError(f"{layout.at(*spots[0])}: enemy {letter} has no patrol points '{letter.lower()}' "
                              f"(it needs 1 to 9)")
        if len(route) > 9:
            raise LayoutError(f"{layout.at(*route[9])}: enemy {letter} has {len(route)} patrol points "
                              f"'{letter.lower()}', at most 9 (this is the tenth)")
        refs = []
        for i, (c, r) in enumerate(route):
            pid = b.id()
            x, z = b.at(c, r)
            points.append({"id": pid, "name": f"{letter}{i + 1}", "transform": {"position": [x, 0, z]}})
            refs.append({"ref": pid})
        kind = kinds[letter]
        count[kind] = count.get(kind, 0) + 1
        x, z = b.at(*spots[0])
        enemies.append({"name": f"{kind} {letter}", "template": f"Templates/{kind}.template.json",
                        "transform": {"position": [x, 0, z], "rotation": {"euler": [0, 180, 0]}},
                        "components": [{"type": "EnemyAI", "MovePoints": refs}]})
    objects.append({"name": "PatrolPoints", "children": points})
    objects.append({"name": "Enemies", "children": enemies})

    sx, sz = b.at(*next(iter(starts)))
    characters_id = b.id()
    objects.append({"id": characters_id, "name": "Characters", "transform": {"position": [sx, 0, sz]},
                    "children": [{"name": kind, "template": f"Templates/{kind}.template.json", "active": False}
                                 for kind in ("Scout", "Soldier", "Tank")]})

    ids = {k: b.id() for k in ("manager", "money", "end", "complete", "score", "plus", "slider", "from", "to", "over")}
    objects.append({"id": ids["manager"], "name": "GameManager", "components": [{
        "type": "GameManager",
        "Door": {"ref": door_id, "component": "Animator"},
        "MonyText": {"ref": ids["money"], "component": "Text"},
        "_EndGameObj": {"ref": ids["end"]},
        "_GameComplateObj": {"ref": ids["complete"], "component": "RectTransform"},
        "Scoretext": {"ref": ids["score"], "component": "Text"},
        "MonyPlustext": {"ref": ids["plus"], "component": "Text"},
        "LevelUPSlider": {"ref": ids["slider"], "component": "Slider"},
        "levelFrom": {"ref": ids["from"], "component": "Text"},
        "LevelTo": {"ref": ids["to"], "component": "Text"},
        "GameOverObj": {"ref": ids["over"], "component": "RectTransform"},
        "Charactets": {"ref": characters_id}}]})

    ids_hud = {"stick": b.id(), "bar": b.id()}
    camera["bottomOverlay"] = {"ref": ids_hud["stick"], "component": "RectTransform"}
    camera["topOverlay"] = {"ref": ids_hud["bar"], "component": "RectTransform"}
    title = meta.get("title", name)
    top_bar = rect_ui("TopBar", [{"type": "Image", "color": [0, 0, 0, 0.5]}], [
        rect_ui("CoinIcon", [{"type": "Image", "sprite": {"type": "Sprite", "path": "Pictures/coin.png"}}],
                anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[14, 0], sizeDelta=[48, 48]),
        label("CoinText", "+0", 32, ids["money"], (1, 0.88, 0.3, 1), anchorMin=[0, 0.5], anchorMax=[0, 0.5],
              pivot=[0, 0.5], anchoredPosition=[72, 0], sizeDelta=[160, 48]),
        label("LevelTitle", title, 26, None, anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5],
              anchoredPosition=[-16, 0], sizeDelta=[260, 48])],
        oid=ids_hud["bar"], anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 72])
    joystick = rect_ui("Joystick", [{"type": "Joystick", "deadZone": 0.1}], oid=ids_hud["stick"],
                       anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 40],
                       sizeDelta=[220, 220])
    # Both panels start below the screen and transparent; the level manager slides them in. The
    # taller completion panel is anchored above the middle so that, slid in, it clears the stick.
    complete = rect_ui("GameComplatePanel", [{"type": "CanvasGroup", "alpha": 0},
                                             {"type": "Image", "color": [0.08, 0.1, 0.16, 0.95]}], [
        label("Title", "LEVEL COMPLETE", 44, None, anchoredPosition=[0, 200]),
        label("ScoreLabel", "Score", 26, None, anchoredPosition=[-90, 120], sizeDelta=[160, 40]),
        label("Scoretext", "0", 34, ids["score"], anchoredPosition=[90, 120], sizeDelta=[160, 40]),
        label("CoinsLabel", "Coins", 26, None, anchoredPosition=[-90, 60], sizeDelta=[160, 40]),
        label("MonyPlustext", "+0", 34, ids["plus"], (1, 0.88, 0.3, 1), anchoredPosition=[90, 60], sizeDelta=[160, 40]),
        label("levelFrom", "1", 30, ids["from"], anchoredPosition=[-180, -20], sizeDelta=[60, 40]),
        rect_ui("LevelUPSlider", [{"type": "Slider", "maxValue": 200, "value": 0, "wholeNumbers": True,
                                   "interactable": False, "fillColor": [0.35, 0.7, 1, 1]}],
                oid=ids["slider"], anchoredPosition=[0, -20], sizeDelta=[280, 24]),
        label("LevelTo", "2", 30, ids["to"], anchoredPosition=[180, -20], sizeDelta=[60, 40]),
        button("ContinueButton", "CONTINUE", ids["manager"], "ClimpButton", -150)],
        active=False, oid=ids["complete"], anchorMin=[0.5, 0.6], anchorMax=[0.5, 0.6],
        anchoredPosition=[0, -1200], sizeDelta=[460, 520])
    over = rect_ui("GameOverPanel", [{"type": "CanvasGroup", "alpha": 0},
                                     {"type": "Image", "color": [0.16, 0.05, 0.05, 0.95]}], [
        label("Title", "GAME OVER", 48, None, anchoredPosition=[0, 120]),
        button("ReviveButton", "REVIVE", ids["manager"], "RestartUi", -60)],
        active=False, oid=ids["over"], anchoredPosition=[0, -1200], sizeDelta=[460, 420])
    end = rect_ui("EndGame", [{"type": "Image", "color": [0, 0, 0, 0.55]}], [complete, over],
                  active=False, oid=ids["end"], anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    objects.append(rect_ui("UI", [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                                   "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5}],
                           [top_bar, joystick, end]))
    return {"type": "Scene", "name": name, "objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed scene is out of date")
    parser.add_argument("layouts", nargs="*", type=pathlib.Path)
    args = parser.parse_args()
    layouts = args.layouts or sorted((ASSETS / "Levels").glob("*.level.txt"))
    stale = []
    try:
        for layout in layouts:
            scene = build(layout)
            text = json.dumps(scene, indent=1) + "\n"
            out = ASSETS / "Scenes" / f"{scene['name']}.scene.json"
            if args.check:
                if not out.exists() or out.read_text() != text:
                    stale.append(out.name)
            else:
                out.write_text(text)
                print(f"{layout.name} -> {out.relative_to(ROOT)}")
    except LayoutError as error:
        print(error, file=sys.stderr)
        return 1
    if stale:
        print("out of date (run tools/make_levels.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
