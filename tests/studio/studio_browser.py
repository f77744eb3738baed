"""Starting the tree studio and a headless Chromium for the page's test and benchmark."""
import os
import re
import shutil
import signal
import subprocess
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import WebDriverWait


def start_serving(command, what, seconds=30):
    """Starts `command`, a program that serves the studio, and waits for the address it prints;
    returns the process and the address."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    deadline = time.monotonic() + seconds
    printed = []
    while time.monotonic() < deadline:
        line = process.stdout.readline()
        if not line:
            break
        printed.append(line)
        match = re.search(r'(http://127\.0\.0\.1:\d+/[0-9a-f]{32}/)', line)
        if match:
            return process, match.group(1)
    process.kill()
    raise SystemExit(f'{what} printed no studio address:\n' + ''.join(printed))


def start_studio(ostrel, folder):
    """Starts `ostrel studio` on a free port; returns the process and the address it printed."""
    return start_serving([ostrel, 'studio', folder, '--port', '0'], 'the studio')


def start_browser(profile):
    options = Options()
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--window-size=1500,950', f'--user-data-dir={profile}'):
        options.add_argument(flag)
    # Chromium's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    chromium = shutil.which('chromium') or shutil.which('chromium-browser')
    driver = shutil.which('chromedriver')
    if not chromium or not driver:
        raise SystemExit(f'chromium ({chromium}) and chromedriver ({driver}) must be on PATH '
                         '(scripts/install-deps installs them)')
    options.binary_location = chromium
    return webdriver.Chrome(service=Service(driver), options=options)


def stop_studio(studio, seconds=10):
    """Asks the studio's program to stop as Ctrl+C would, and waits for it."""
    studio.send_signal(signal.SIGTERM)
    try:
        studio.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        studio.kill()


class PageDriver:
    """What both page tests do with the browser: wait for an element, click one when it can be."""

    def __init__(self, browser, seconds):
        self.browser = browser
        self.wait = WebDriverWait(browser, seconds)

    def find(self, selector):
        return self.wait.until(ready.presence_of_element_located((By.CSS_SELECTOR, selector)))

    def click(self, selector):
        self.wait.until(ready.element_to_be_clickable((By.CSS_SELECTOR, selector))).click()
