#!/usr/bin/python3
"""The page's first result: opens web/index.html from file:// in Debian's
headless Chromium a number of times, each in a fresh browser, and prints the
time from the start of the navigation to the first calculation shown (the
page's performance mark 'prismel-first-result', and when its WebAssembly was
ready, 'prismel-module-ready'), beside the goal of 300 ms,
and the size of the page with its WebAssembly beside the goal of 2 MB.

    bench/page_bench.py build/web/wasm/web/index.html [runs]
"""
import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


def first_result_ms(page):
    with tempfile.TemporaryDirectory() as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + profile):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.get("file://" + page)
            WebDriverWait(driver, 20).until(
                lambda d: d.execute_script("return document.body.dataset.ready === 'yes'"))
            return driver.execute_script(
                "return ['prismel-module-ready', 'prismel-first-result']"
                ".map(name => performance.getEntriesByName(name)[0].startTime)")
        finally:
            driver.quit()


def main():
    page = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    folder = os.path.dirname(page)
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder))
    marks = [first_result_ms(page) for _ in range(runs)]
    ready = [mark[0] for mark in marks]
    times = [mark[1] for mark in marks]
    print("page and WebAssembly: %d bytes (goal: at most 2 MB, 2097152 bytes)" % size)
    print("WebAssembly ready after opening: median %.0f ms" % statistics.median(ready))
    print("first result after opening, %d fresh browsers: median %.0f ms, slowest %.0f ms "
          "(goal: within 300 ms)" % (runs, statistics.median(times), max(times)))


if __name__ == "__main__":
    main()
