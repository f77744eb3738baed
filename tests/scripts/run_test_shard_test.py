#!/usr/bin/env python3
"""Runs scripts/run-test-shard over a stand-in test program that prints GoogleTest's lines."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "run-test-shard")

# The stand-in prints the shard it was given, then plays the script in its first argument: "ok
# NAME", "fail NAME", "die NAME" (killed in the middle of a case) or "exit CODE".
PROGRAM = textwrap.dedent("""\
    import os, signal, sys
    print("shard", os.environ["GTEST_SHARD_INDEX"], "of", os.environ["GTEST_TOTAL_SHARDS"], flush=True)
    for step in sys.argv[1].split(","):
        what, name = step.split(" ")
        if what == "exit":
            sys.exit(int(name))
        print("[ RUN      ] " + name, flush=True)
        if what == "die":
            os.kill(os.getpid(), signal.SIGSEGV)
        print(("[       OK ] " if what == "ok" else "[  FAILED  ] ") + name + " (1 ms)", flush=True)
        if what == "fail":
            print("[  FAILED  ] " + name, flush=True)
    sys.exit(1 if "fail" in sys.argv[1] else 0)
    """)


class RunTestShardTest(unittest.TestCase):
    def run_shard(self, script):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "program.py")
            with open(program, "w", encoding="utf-8") as f:
                f.write(PROGRAM)
            result = subprocess.run([sys.executable, RUNNER, "1", "3", sys.executable, program, script],
                                    capture_output=True, text=True, check=False)
            return result.returncode, result.stdout

    def test_outcomes(self):
        cases = [
            # script, passes, lines the output must end with, a case that must not be named
            ("ok A.One,ok A.Two", True, [], None),
            ("ok A.One,fail A.Two,ok A.Three", False, ["shard 2 of 3: FAILED A.Two"], "A.One"),
            ("fail A.One,fail B.Two", False, ["shard 2 of 3: FAILED A.One", "shard 2 of 3: FAILED B.Two"], None),
            ("ok A.One,die A.Two", False, ["shard 2 of 3: the program died (killed by signal 11) in A.Two"], "A.One"),
            ("ok A.One,ok A.Two,exit 23", False,
             ["shard 2 of 3: the program failed (exit 23) after its 2 cases passed"], None),
        ]
        for script, passes, ending, unnamed in cases:
            with self.subTest(script=script):
                code, out = self.run_shard(script)
                self.assertEqual(code == 0, passes, out)
                self.assertTrue(out.startswith("shard 1 of 3\n"), out)  # GoogleTest's sharding variables
                lines = out.splitlines()
                self.assertEqual(lines[len(lines) - len(ending):] if ending else [], ending, out)
                if unnamed:
                    self.assertNotIn(": FAILED " + unnamed, out)


if __name__ == "__main__":
    unittest.main()
