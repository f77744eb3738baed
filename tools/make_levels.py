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
        self.meta_lines = {}  # the file's line number of each setting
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
                layout.meta_lines[key] = number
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


def label(name, text, size, oid=None, colour=(1, 1, 1, 1), align=None, **rect):
    rect.setdefault("sizeDelta", [400, 60])
    text_component = {"type": "Text", "text": text, "fontSize": size, "color": list(colour), "raycastTarget": False}
    if align:
        text_component["alignment"] = align
    return rect_ui(name, [text_component], oid=oid, **rect)


def button(name, text, target, method, y, colour=(0.95, 0.55, 0.15, 1), size=(260, 72)):
    return rect_ui(name, [{"type": "Image", "color": list(colour)},
                          {"type": "Button", "onClick": [{"target": {"ref": target}, "method": method}]}],
                   [label("Label", text, 30, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
                   anchoredPosition=[0, y], sizeDelta=list(size))


def landscape(**rect):
    """The placement a UI element takes while the window is wider than tall (LandscapeLayout)."""
    return dict({"type": "LandscapeLayout"}, **rect)


def volume_row(name, channel, caption, y):
    """A pause-panel row: the caption, a slider and its figure, wired to a VolumeSlider."""
    return rect_ui(name, [{"type": "VolumeSlider", "channel": channel, "slider": {"ref": f"{name}Slider", "component": "Slider"},
                           "valueText": {"ref": f"{name}Value", "component": "Text"}}], [
        label("Caption", caption, 24, None, align="MiddleLeft", anchoredPosition=[-130, 0], sizeDelta=[120, 40]),
        rect_ui("Slider", [{"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100, "wholeNumbers": True,
                            "fillColor": [0.35, 0.7, 1, 1]}], oid=f"{name}Slider",
                anchoredPosition=[35, 0], sizeDelta=[190, 26]),
        label("Value", "100%", 22, f"{name}Value", align="MiddleRight", anchoredPosition=[170, 0], sizeDelta=[70, 40])],
        anchoredPosition=[0, y], sizeDelta=[400, 48])


def score_range(layout):
    """The `score: LOW-HIGH` line: the whole numbers a completion may book, both ends included."""
    text = layout.meta.get("score", "30-49")
    low, sep, high = text.partition("-")
    try:
        low, high = int(low), int(high)
    except ValueError:
        low = high = None
    if not sep or low is None or low < 0 or high < low:
        raise LayoutError(f"{layout.name}:{layout.meta_lines.get('score', 1)}:1: the score must be 'LOW-HIGH', "
                          f"whole numbers with 0 <= LOW <= HIGH, not {text!r}")
    return low, high + 1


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
    score_min, score_max = score_range(layout)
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
    # 26 units across the portrait window, or less where the arena is wider: its whole width is
    # always in view, whatever the window's shape. The hero is framed in the part of the screen
    # the HUD leaves free, and the view stops at the arena's outer walls (see docs/levels.md). The
    # frame's id is handed out with the HUD's, below.
    camera = {"type": "TopDownCamera", "targetTag": "Player", "viewSize": 26, "smoothTime": 0.15,
              "fitBoundsWidth": True,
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
        "Charactets": {"ref": characters_id},
        "scoreMin": score_min, "scoreMax": score_max}]})

    ids_hud = {k: b.id() for k in ("frame", "ui", "pause", "pausePanel", "banner", "hp", "hpText")}
    camera["frame"] = {"ref": ids_hud["frame"], "component": "RectTransform"}
    title = meta.get("title", name)
    # The top bar, 72 high across the top: coins on the left, the hero's health in the middle, the
    # level and the pause button on the right. It fits the narrowest phone canvas (483 units wide).
    pause_bars = [rect_ui(f"Bar{i}", [{"type": "Image", "color": [1, 1, 1, 0.95], "raycastTarget": False}],
                          anchoredPosition=[x, 0], sizeDelta=[9, 26]) for i, x in ((1, -7), (2, 7))]
    top_bar = rect_ui("TopBar", [{"type": "Image", "color": [0, 0, 0, 0.5]}], [
        rect_ui("CoinIcon", [{"type": "Image", "sprite": {"type": "Sprite", "path": "Pictures/coin.png"}}],
                anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[12, 0], sizeDelta=[40, 40]),
        label("CoinText", "+0", 28, ids["money"], (1, 0.88, 0.3, 1), "MiddleLeft", anchorMin=[0, 0.5],
              anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[58, 0], sizeDelta=[110, 48]),
        # Between the coins and the level on a phone; a wide window keeps it bar-sized.
        rect_ui("HeroHealth", [{"type": "HeroHealthBar", "bar": {"ref": ids_hud["hp"], "component": "Slider"},
                                "label": {"ref": ids_hud["hpText"], "component": "Text"}},
                               landscape(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[320, 40])], [
            rect_ui("Bar", [{"type": "Slider", "maxValue": 100, "value": 100, "interactable": False,
                             "backgroundColor": [0.1, 0.1, 0.12, 0.9]}], oid=ids_hud["hp"],
                    anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[0, 24]),
            label("Value", "100", 19, ids_hud["hpText"], anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
            anchorMin=[0, 0.5], anchorMax=[1, 0.5], anchoredPosition=[0, 0], sizeDelta=[-344, 40]),
        label("LevelTitle", title, 20, None, align="MiddleRight", anchorMin=[1, 0.5], anchorMax=[1, 0.5],
              pivot=[1, 0.5], anchoredPosition=[-76, 0], sizeDelta=[92, 40]),
        rect_ui("PauseButton", [{"type": "Image", "color": [0.2, 0.22, 0.3, 0.95]},
                                {"type": "Button", "onClick": [{"target": {"ref": ids_hud["ui"]}, "method": "Pause"}]}],
                pause_bars, oid=ids_hud["pause"], anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5],
                anchoredPosition=[-10, 0], sizeDelta=[56, 56])],
        anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 72])
    # The stick's touch area: the lower part of the screen, or the left side when the phone lies on
    # its side. The pad appears where the thumb lands; the level is framed above (or beside) it.
    # The area is 300 high on the portrait canvas, so the pad at rest (220 across) sits where the
    # fixed stick used to: its centre at (270, 150).
    joystick = rect_ui("Joystick", [{"type": "Joystick", "deadZone": 0.1, "floating": True, "padSize": 220},
                                    landscape(anchorMin=[0, 0], anchorMax=[0.25, 0.75], pivot=[0.5, 0], sizeDelta=[0, 0])],
                       anchorMin=[0, 0], anchorMax=[1, 0.3125], pivot=[0.5, 0], sizeDelta=[0, 0])
    frame = rect_ui("ArenaFrame", [landscape(anchorMin=[0.25, 0], anchorMax=[0.75, 1], pivot=[0.5, 0], sizeDelta=[0, -72])],
                    oid=ids_hud["frame"], anchorMin=[0, 0.3125], anchorMax=[1, 1], pivot=[0.5, 0], sizeDelta=[0, -72])
    banner = rect_ui("DoorBanner", [{"type": "Image", "color": [0.05, 0.2, 0.1, 0.85], "raycastTarget": False}], [
        label("Text", "THE DOOR IS OPEN", 24, None, (0.55, 1, 0.6, 1), anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
        oid=ids_hud["banner"], active=False, anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
        anchoredPosition=[0, -84], sizeDelta=[340, 44])
    # Both panels start below the screen and transparent; the level manager slides them in. The
    # taller completion panel is anchored above the middle so that, slid in, it clears the stick's
    # area (in the middle when the phone lies on its side, where the screen is low).
    complete = rect_ui("GameComplatePanel", [{"type": "CanvasGroup", "alpha": 0},
                                             {"type": "Image", "color": [0.08, 0.1, 0.16, 0.95]},
                                             landscape(sizeDelta=[460, 520], keepPosition=True)], [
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
    # The pause panel over a dimmed level: resume, the two volumes, back to the menu.
    pause_panel = rect_ui("PausePanel", [{"type": "Image", "color": [0, 0, 0, 0.6]}], [
        rect_ui("Panel", [{"type": "Image", "color": [0.08, 0.1, 0.16, 0.97]}], [
            label("Title", "PAUSED", 42, None, anchoredPosition=[0, 190]),
            button("ResumeButton", "RESUME", ids_hud["ui"], "Resume", 110, (0.24, 0.65, 0.36, 1), (300, 72)),
            volume_row("MusicVolume", "Music", "Music", 20),
            volume_row("EffectsVolume", "Effects", "Effects", -50),
            button("MenuButton", "MAIN MENU", ids_hud["ui"], "BackToMenu", -150, (0.36, 0.38, 0.48, 1), (300, 64))],
            sizeDelta=[440, 480])],
        oid=ids_hud["pausePanel"], active=False, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    objects.append(rect_ui("UI", [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                                   "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
                                  {"type": "PauseMenu", "panel": {"ref": ids_hud["pausePanel"]},
                                   "pauseButton": {"ref": ids_hud["pause"]}},
                                  {"type": "DoorNotice", "banner": {"ref": ids_hud["banner"]}}],
                           [frame, top_bar, joystick, banner, end, pause_panel], oid=ids_hud["ui"]))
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
