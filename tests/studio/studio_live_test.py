#!/usr/bin/env python3
"""The studio's live view in a real browser, watching the game as a designer would.

Starts `shooter --headless --autoplay --studio` on a fixed seed (the bot plays, the game runs in
real time, here three times as fast), follows an enemy from the page, sees its tree go from its
patrol to its attack in slow motion, pauses and steps the game, sets "Is_Death" from the page and
sees the observer abort the attack for the dead branch for good. A browser that cannot start fails
the test: it is never skipped.

usage: studio_live_test.py --shooter PATH --assets DIR --work DIR [--screenshots DIR]
"""
import argparse
import os
import re
import shutil
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from studio_browser import PageDriver, start_browser, start_serving, stop_studio

SEED = '7'
ENEMY = 'Grunt C'

# The state letter of the first card drawn for the node named `name` (r runs, s succeeded, f
# failed, a aborted, . idle), or null when the tree shows no such node.
STATE_OF = '''
const card = [...document.querySelectorAll('#live .card .body')]
  .find((body) => body.querySelector(':scope > .title .node-name')?.textContent === `"${arguments[0]}"`);
return card ? (card.dataset.live || '.') : null;
'''

# The agents list's row of the agent named `arguments[0]`, or null.
ROW_OF = '''
return [...document.querySelectorAll('#agents tr.agent')]
  .find((row) => row.querySelector('.agent-name').textContent === arguments[0]) || null;
'''

# Runs `arguments[0]` frames of the paused game, as the Step button does one.
STEP = '''
fetch('api/live/command', {method: 'POST', headers: {'Content-Type': 'application/json'},
                           body: JSON.stringify({command: 'step', count: arguments[0]})});
'''


def start_game(shooter, assets, data):
    return start_serving(
        [shooter, '--headless', '--autoplay', '--studio', '--port', '0', '--seed', SEED, '--speed', '3',
         '--assets', assets, '--data-dir', data], 'the game', seconds=60)


class Page(PageDriver):
    def __init__(self, browser):
        super().__init__(browser, 20)

    def state(self, node):
        """The node's state letter, or '' while the tree shows no such node."""
        return self.browser.execute_script(STATE_OF, node) or ''

    def until_state(self, node, letters, seconds, why):
        WebDriverWait(self.browser, seconds).until(lambda b: self.state(node) and self.state(node) in letters,
                                                   message=f'{why}: "{node}" stayed {self.state(node)!r}')

    def frame(self):
        return int(re.search(r'frame (\d+)', self.find('#live-clock').text).group(1))

    def timeline(self):
        """The texts of the event list, newest first (read at once: the list is redrawn often)."""
        return self.browser.execute_script(
            "return [...document.querySelectorAll('#events .event')].map((item) => item.textContent)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--shooter', required=True)
    parser.add_argument('--assets', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--screenshots')
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    assets = os.path.join(args.work, 'assets')
    shutil.copytree(args.assets, assets)
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    game, address = start_game(args.shooter, assets, os.path.join(args.work, 'data'))
    browser = None
    try:
        browser = start_browser(tempfile.mkdtemp(prefix='studio-profile-', dir=args.work))
        page = Page(browser)
        browser.get(address)
        page.find('#live:not([hidden])')  # a running game opens on the live view

        # The bot taps Play; once the level runs, follow an enemy from the list.
        WebDriverWait(browser, 60).until(lambda b: b.execute_script(ROW_OF, ENEMY), message=f'{ENEMY} never appeared')
        browser.execute_script(ROW_OF, ENEMY).click()
        page.wait.until(lambda b: b.find_element(By.CSS_SELECTOR, '.followed-name').text == ENEMY)
        page.find('tr.agent.followed')

        # From its patrol to its attack, when the hero comes into sight: watched in slow motion, and
        # paused as soon as the attack starts, before the hero's shots end the enemy.
        page.until_state('Patrol', 'r', 30, 'the enemy does not patrol')
        Select(page.find('#live-slow')).select_by_value('0.25')
        page.wait.until(lambda b: '0.75× real time' in b.find_element(By.ID, 'live-clock').text,
                        message='slow motion did not slow the game')
        page.until_state('Attack', 'r', 120, 'the enemy never attacked')
        page.click('#live-pause')
        page.wait.until(lambda b: 'paused' in b.find_element(By.ID, 'live-clock').text)
        page.wait.until(lambda b: any('abort' in text and '"Player seen"' in text for text in page.timeline()),
                        message='the timeline shows no abort by "Player seen"')
        assert page.state('Attack') == 'r', 'the attack ended before the game paused'
        value = page.find('tr[data-key="Is_Death"] .key-value').text
        assert value == 'false', f'the enemy died before the test could end its tree (Is_Death = {value})'
        if args.screenshots:
            # Into the attack for the picture: frames of a paused game, run from the page.
            before = page.frame()
            browser.execute_script(STEP, 36)
            page.wait.until(lambda b: page.frame() == before + 36, message='the steps did not run')
            time.sleep(0.5)
            browser.save_screenshot(os.path.join(args.screenshots, 'studio-live-attack.png'))

        # Paused, the game stands still.
        paused_at = page.frame()
        time.sleep(0.5)
        assert page.frame() == paused_at, f'the paused game ran on from frame {paused_at} to {page.frame()}'

        # "Is_Death" set from the page, through the key's own SetValue: the observer on the dead
        # branch aborts the attack at once, and the next frame (one step) runs the dead branch.
        death = page.find('tr[data-key="Is_Death"] .key-input')
        death.send_keys('true', Keys.ENTER)
        page.wait.until(lambda b: b.find_element(By.ID, 'status').text == 'Is_Death set to true.')
        page.until_state('Attack', 'a', 10, 'the attack was not aborted')
        events = page.timeline()
        death_set = next((i for i, text in enumerate(events) if 'Is_Death = true' in text), None)
        aborted = next((i for i, text in enumerate(events) if 'abort' in text and '"Is dead"' in text), None)
        assert death_set is not None and aborted is not None and aborted < death_set, \
            'the timeline does not show the key set, then the abort by "Is dead":\n' + '\n'.join(events[:20])
        assert page.frame() == paused_at, 'the key was set, and the game ran on while paused'
        page.click('#live-step')
        page.wait.until(lambda b: page.frame() == paused_at + 1, message='a step did not run one frame')
        page.until_state('Dead', 'r', 10, 'the dead branch did not start')
        time.sleep(0.3)
        assert page.frame() == paused_at + 1, 'the game ran on after its step'
        page.click('#live-pause')  # resume
        page.wait.until(lambda b: 'paused' not in b.find_element(By.ID, 'live-clock').text)
        time.sleep(1.0)
        assert page.state('Dead') == 'r' and page.state('Attack') != 'r', 'the tree left its dead branch'

        for entry in browser.get_log('browser'):
            if entry['level'] == 'SEVERE':
                raise AssertionError(f'the page logged an error: {entry["message"]}')
    finally:
        if browser:
            browser.quit()
        stop_studio(game, seconds=20)
    output = game.stdout.read()
    assert game.returncode == 0, f'the game exited {game.returncode}:\n{output}'
    print(f'studio live view: followed {ENEMY} from patrol to attack in slow motion, paused, stepped one '
          'frame, set Is_Death and saw the attack aborted for good')


if __name__ == '__main__':
    sys.exit(main())
