#!/usr/bin/env python3
"""The tree studio's page in a real browser, as a designer uses it.

Opens the studio (`ostrel studio`) on a copy of the assets folder in headless Chromium, adds a wait
task under the enemy tree's patrol, sets its fields, makes a mistake and sees it marked on the node
and the field, undoes it, saves, and checks the saved file with `ostrel check`. A browser that
cannot start fails the test: it is never skipped.

usage: studio_page_test.py --ostrel PATH --assets DIR --work DIR [--screenshots DIR]
"""
import argparse
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from studio_browser import PageDriver, start_browser, start_studio, stop_studio

PATROL = '$.root.children[1]'
ALIVE = '$.root.decorators[0]'
TREE = 'Trees/Enemy.tree.json'


def css(path):
    return path.replace('\\', '\\\\').replace('"', '\\"')


class Page(PageDriver):
    def __init__(self, browser):
        super().__init__(browser, 15)

    def gone(self, selector):
        self.wait.until(lambda b: not b.find_elements(By.CSS_SELECTOR, selector))

    def field(self, name, tag):
        return self.find(f'#inspector [data-field="{name}"] {tag}')

    def type_into(self, element, text):
        element.clear()
        element.send_keys(text, Keys.TAB)

    def shot(self, folder, name):
        if folder:
            self.browser.save_screenshot(os.path.join(folder, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--ostrel', required=True)
    parser.add_argument('--assets', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--screenshots')
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    folder = os.path.join(args.work, 'assets')
    shutil.copytree(args.assets, folder)
    original = open(os.path.join(folder, TREE), encoding='utf-8').read()
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    studio, address = start_studio(args.ostrel, folder)
    browser = None
    try:
        browser = start_browser(tempfile.mkdtemp(prefix='studio-profile-', dir=args.work))
        page = Page(browser)
        browser.get(address + '#' + TREE)
        page.find(f'.card[data-path="{css(PATROL)}"]')
        page.find('.card .description')  # the check's descriptions are drawn
        page.shot(args.screenshots, 'studio-enemy-tree.png')

        # Add a wait task under the patrol, from the creation menu, by typing.
        page.click(f'.card[data-path="{css(PATROL)}"] .body')
        page.click('#inspector .add-child-action')
        search = page.find('.creation-menu .menu-search')
        page.shot(args.screenshots, 'studio-creation-menu.png')
        search.send_keys('wait')
        page.click('.creation-menu .menu-item[data-class="WaitTask"]')
        added = PATROL + '.children[3]'
        page.find(f'.card[data-path="{css(added)}"] .body.selected')

        # Set its fields: a name and a constant wait time.
        page.type_into(page.field('nodeName', 'input'), 'Rest')
        Select(page.field('waitTime', 'select')).select_by_visible_text('Constant value…')
        page.type_into(page.field('waitTime', '.constant input'), '2.5')
        page.wait.until(lambda b: 'Wait: 2.5' in b.find_element(
            By.CSS_SELECTOR, f'.card[data-path="{css(added)}"]').text)

        # A mistake: the "Alive" condition reads a key its query cannot use.
        page.click(f'.aux[data-path="{css(ALIVE)}"]')
        Select(page.field('key', 'select')).select_by_value('key:PlayerPos')
        marked = page.find(f'.aux[data-path="{css(ALIVE)}"].has-problem')
        assert 'BoolQuery' in marked.text, marked.text
        page.find(f'#inspector [data-jpath="{css(ALIVE)}.key"].has-problem')
        banner = page.find('#problem .problem-message')
        assert f'{TREE}: {ALIVE}.key:' in banner.text, banner.text
        page.shot(args.screenshots, 'studio-marked-mistake.png')

        # Undo takes it back, and the mark goes with it.
        page.click('#undo')
        page.gone('.has-problem')
        page.wait.until(lambda b: not b.find_element(By.ID, 'problem').is_displayed())

        page.click('#save')
        page.wait.until(lambda b: b.find_element(By.ID, 'status').text.startswith('Saved'))
        for entry in browser.get_log('browser'):
            if entry['level'] == 'SEVERE':
                raise AssertionError(f'the page logged an error: {entry["message"]}')
    finally:
        if browser:
            browser.quit()
        stop_studio(studio)

    saved = open(os.path.join(folder, TREE), encoding='utf-8').read()
    tree = json.loads(saved)
    wait = tree['root']['children'][1]['children'][3]
    assert wait == {'type': 'WaitTask', 'nodeName': 'Rest', 'waitTime': {'value': 2.5}}, wait
    assert tree['root']['decorators'][0]['key'] == 'Is_Death', tree['root']['decorators'][0]
    # The file changed where the node went in, nowhere else: a comma after the node before it.
    changes = [line for line in difflib.ndiff(original.splitlines(), saved.splitlines()) if line[:1] in '+-']
    assert len(changes) == 3 and changes[1].rstrip(',') == changes[0].replace('-', '+', 1), '\n'.join(changes)

    check = subprocess.run([args.ostrel, '--assets', folder, 'check', os.path.join(folder, TREE)],
                           capture_output=True, text=True)
    assert check.returncode == 0, check.stdout + check.stderr
    print(f'studio page: added, edited, marked, undid, saved; {check.stdout.strip()}')


if __name__ == '__main__':
    sys.exit(main())
