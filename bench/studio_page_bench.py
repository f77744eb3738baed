#!/usr/bin/env python3
"""Opening and drawing the project's largest tree in the studio, in headless Chromium.

Each run is a fresh load of the page with the tree named in its address. The times are read back
from the page's performance marks, in milliseconds from the start of the request:
  ready      the page shell with the catalog and the file list (the baseline of the same run)
  drawn      the tree drawn
  described  the tree drawn with the descriptions of the server's check
Target: the tree described in under 200 ms (median). Exits 1 when the target is missed.

usage: studio_page_bench.py --ostrel PATH --assets DIR [--runs N]
"""
import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'studio'))
from studio_browser import start_browser, start_studio, stop_studio  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

TARGET_MS = 200
MARKS = ('studio-ready', 'studio-tree-drawn', 'studio-tree-described')


def largest_tree(assets):
    trees = []
    for folder, _, names in os.walk(assets):
        trees += [os.path.join(folder, n) for n in names if n.endswith('.tree.json')]
    return max(trees, key=os.path.getsize)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--ostrel', required=True)
    parser.add_argument('--assets', required=True)
    parser.add_argument('--runs', type=int, default=15)
    args = parser.parse_args()

    tree = os.path.relpath(largest_tree(args.assets), args.assets)
    studio, address = start_studio(args.ostrel, args.assets)
    browser = None
    times = {mark: [] for mark in MARKS}
    try:
        browser = start_browser(tempfile.mkdtemp(prefix='studio-bench-profile-'))
        browser.get(address)  # the first load warms the browser's own start-up, not measured
        for _ in range(args.runs):
            browser.get('about:blank')
            browser.get(f'{address}#{tree}')
            WebDriverWait(browser, 15).until(lambda b: b.execute_script(
                "return performance.getEntriesByName('studio-tree-described').length > 0"))
            for mark in MARKS:
                times[mark].append(browser.execute_script(
                    f"return performance.getEntriesByName('{mark}')[0].startTime"))
    finally:
        if browser:
            browser.quit()
        stop_studio(studio)

    print(f'{tree} ({os.path.getsize(os.path.join(args.assets, tree))} bytes), {args.runs} loads:')
    for mark in MARKS:
        values = sorted(times[mark])
        print(f'  {mark:24} median {statistics.median(values):6.1f} ms   min {values[0]:6.1f}   max {values[-1]:6.1f}')
    median = statistics.median(times['studio-tree-described'])
    met = median < TARGET_MS
    print(f'  target: described under {TARGET_MS} ms: {"met" if met else "NOT met"} ({median:.1f} ms)')
    return 0 if met else 1


if __name__ == '__main__':
    sys.exit(main())
