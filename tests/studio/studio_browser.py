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


def start_studio(ostrel, folder):
    """Starts `ostrel studio` on a free port; returns the process and the address it printed."""
    studio = subprocess.Popen([ostrel, 'studio', folder, '--port', '0'], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
    deadline = time.monotonic() + 30
    printed = []
    while time.monotonic() < deadline:
        line = studio.stdout.readline()
        if not line:
            break
        printed.append(line)
        match = re.search(r'(http://127\.0\.0\.1:\d+/[0-9a-f]{32}/)', line)
        if match:
            return studio, match.group(1)
    studio.kill()
    raise SystemExit('the studio printed no address:\n' + ''.join(printed))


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


def stop_studio(studio):
    """Asks the studio to stop as Ctrl+C would, and waits for it."""
    studio.send_signal(signal.SIGTERM)
    try:
        studio.wait(timeout=10)
    except subprocess.TimeoutExpired:
        studio.kill()
