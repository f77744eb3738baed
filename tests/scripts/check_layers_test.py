#!/usr/bin/env python3
"""Runs scripts/check-layers on small trees written to a temporary folder."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")


def write_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("#pragma once\n#include <vector>\n")
            for include in includes:
                f.write(f'#include "{include}"\n')


def run_checker(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        result = subprocess.run([sys.executable, CHECKER, "--root", root, "--print"],
                                capture_output=True, text=True, check=False)
        return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def test_layered_tree_passes(self):
        code, out = run_checker({
            "engine/core/Object.h": [],
            "engine/scene/GameObject.h": ["engine/core/Object.h"],
            "engine/scene/Scene.cpp": ["engine/scene/GameObject.h"],  # inside one folder: no edge
            "engine/app/Application.cpp": ["engine/scene/GameObject.h", "engine/core/Object.h"],
            "blackboard/Key.h": ["engine/core/Object.h"],
            "behaviour_tree/Node.h": ["blackboard/Key.h", "engine/scene/GameObject.h"],
        })
        self.assertEqual(code, 0, out)
        self.assertIn("engine/app -> engine/core, engine/scene", out)
        self.assertIn("no include loop", out)

    def test_two_folder_loop_is_named_with_the_includes_that_make_it(self):
        code, out = run_checker({
            "engine/core/Object.cpp": ["engine/scene/Component.h"],
            "engine/scene/Component.h": ["engine/core/Object.h"],
            "engine/core/Object.h": [],
        })
        self.assertEqual(code, 1, out)
        self.assertIn("include loop between folders: engine/core -> engine/scene -> engine/core", out)
        self.assertIn('engine/core/Object.cpp includes "engine/scene/Component.h"', out)
        self.assertIn('engine/scene/Component.h includes "engine/core/Object.h"', out)

    def test_loop_through_three_folders_across_libraries(self):
        code, out = run_checker({
            "blackboard/Key.cpp": ["behaviour_tree/Runner.h"],
            "behaviour_tree/Runner.h": ["nodes/Wait.h"],
            "nodes/Wait.h": ["blackboard/Key.h"],
            "blackboard/Key.h": [],
        })
        self.assertEqual(code, 1, out)
        self.assertIn("include loop between folders: behaviour_tree -> nodes -> blackboard -> behaviour_tree", out)

    def test_game_folders_are_layers_of_their_own(self):
        code, out = run_checker({
            "game/gameplay/Player.cpp": ["game/progression/Save.h"],
            "game/progression/Save.cpp": ["game/gameplay/Player.h"],
        })
        self.assertEqual(code, 1, out)
        self.assertIn("game/gameplay -> game/progression -> game/gameplay", out)


if __name__ == "__main__":
    unittest.main()
