#!/usr/bin/env python3
"""Runs tools/make_levels.py on broken layouts: each problem names the file, line and column."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "make_levels.py")

# Line 1 a comment, the map from line 5; a blank line inside the map (line 8) moves every later
# row down one line of the file without being a row.
GOOD = """; a small arena
name: Small
A: Grunt
map:
##^^##
#.a..#
#.A..#

#..@.#
######
"""


def run_tool(layout):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Small.level.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(layout)
        result = subprocess.run([sys.executable, TOOL, "--check", path], capture_output=True, text=True,
                                check=False, cwd=folder)
        return result.returncode, result.stderr.splitlines()


def edit(row, column, symbol, text=GOOD):
    """GOOD with the character at file line `row`, column `column` (both from 1) replaced."""
    lines = text.split("\n")
    line = lines[row - 1]
    lines[row - 1] = line[:column - 1] + symbol + line[column:]
    return "\n".join(lines)


class MakeLevelsTest(unittest.TestCase):
    def test_each_problem_names_its_line_and_column(self):
        cases = [
            (edit(6, 4, "?"), ["Small.level.txt:6:4: unknown map symbol '?'"]),
            (edit(9, 2, "B"), ["Small.level.txt:9:2: unknown map symbol 'B' (enemy B has no kind"]),
            (edit(6, 5, "z"), ["Small.level.txt:6:5: unknown map symbol 'z' (patrol point 'z' belongs to no enemy"]),
            (edit(6, 4, "?", edit(9, 5, "*")), ["Small.level.txt:6:4: unknown map symbol '?'",
                                                 "Small.level.txt:9:5: unknown map symbol '*'"]),
            (edit(9, 2, "A"), ["Small.level.txt:9:2: a second enemy A (the first is at line 7, column 3)"]),
            (edit(9, 2, "@"), ["Small.level.txt:9:4: a second hero start '@' (the first is at line 9, column 2)"]),
            (GOOD.replace("#..@.#", "#..@."), ["Small.level.txt:9:6: this map row is 5 cells wide, the first "
                                               "(line 5) is 6"]),
            (GOOD.replace("A: Grunt", "A: Grnt"), ["Small.level.txt:3:4: enemy A has unknown kind 'Grnt' "
                                                   "(kinds: Grunt, Gunner, Heavy); did you mean 'Grunt'?"]),
            (edit(6, 3, "."), ["Small.level.txt:7:3: enemy A has no patrol points 'a'"]),
            (GOOD.replace("A: Grunt", "score: 50-40\nA: Grunt"),
             ["Small.level.txt:3:1: the score must be 'LOW-HIGH', whole numbers with 0 <= LOW <= HIGH, not '50-40'"]),
        ]
        for layout, expected in cases:
            with self.subTest(expected=expected[0]):
                code, lines = run_tool(layout)
                self.assertEqual(code, 1, lines)
                self.assertEqual(len(lines), len(expected), lines)
                for line, start in zip(lines, expected):
                    self.assertTrue(line.startswith(start), f"{line!r} does not start with {start!r}")

    def test_a_file_that_is_not_text_is_refused_plainly(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Bad.level.txt")
            with open(path, "wb") as f:
                f.write(b"name: Bad\nmap:\n\x89PNG\x00\x00\n")
            result = subprocess.run([sys.executable, TOOL, "--check", path], capture_output=True, text=True,
                                    check=False, cwd=folder)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.strip(), "Bad.level.txt:3: not a text layout (the byte 0x89 is not UTF-8)")


if __name__ == "__main__":
    unittest.main()
