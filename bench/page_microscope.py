#!/usr/bin/python3
"""The microscope's stage turned under the Bertrand lens: opens
web/index.html from file:// in Debian's headless Chromium at 1280 x 1000,
puts the lens in and drags the stage round in small steps (real mouse events,
as a hand gives them), and prints, per frame, the time the page's script took
(its 90th percentile beside the goal of 33 ms), the main thread's whole time
(all its tasks: events, script, style, paint), and the time between frames;
then the same with the processor slowed four times.

    bench/page_microscope.py build/web/wasm/web/index.html [steps]
"""
import math
import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

GOAL_MS = 33

# Times between frames, kept by the page from the first drag on.
WATCH_FRAMES = """
window.benchFrames = [];
let last = null;
function tick(now) {
  if (last !== null) window.benchFrames.push(now - last);
  last = now;
  if (!window.benchStop) requestAnimationFrame(tick);
}
requestAnimationFrame(tick);
"""


def chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_window_size(1280, 1000)
    return driver


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def task_seconds(driver):
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return next(metric["value"] for metric in metrics if metric["name"] == "TaskDuration")


def mouse(driver, kind, x, y):
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind != "mouseReleased" else 0,
        "clickCount": 1})


def turn(driver, steps, drag=True):
    """Drags the stage round |steps| times two degrees, or without |drag|
    moves the mouse alike with no button down (the bench's own cost);
    returns the script's times, the main thread's mean time and the times
    between frames, in ms."""
    box = driver.execute_script(
        "const v = document.getElementById('scope-view'); v.scrollIntoView({block: 'center'});"
        "const b = v.getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2, b.width];")
    cx, cy, width = box
    radius = width / 3
    driver.execute_script("window.prismelScopeFrameTimes(); window.benchStop = false;" + WATCH_FRAMES)
    driver.execute_cdp_cmd("Performance.enable", {})
    before = task_seconds(driver)
    if drag:
        mouse(driver, "mousePressed", cx + radius, cy)
    for step in range(1, steps + 1):
        angle = math.radians(2 * step)
        x, y = cx + radius * math.cos(angle), cy - radius * math.sin(angle)
        if drag:
            mouse(driver, "mouseMoved", x, y)
        else:
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        # One step a frame, as a hand's drag gives them.
        driver.execute_async_script("requestAnimationFrame(() => arguments[0]())")
    after = task_seconds(driver)
    if drag:
        mouse(driver, "mouseReleased", cx + radius * math.cos(math.radians(2 * steps)),
              cy - radius * math.sin(math.radians(2 * steps)))
    script = driver.execute_script("window.benchStop = true; return window.prismelScopeFrameTimes()")
    between = driver.execute_script("return window.benchFrames")
    return script, 1000 * (after - before) / steps, between


def report(label, measured, control):
    script, main_mean, between = measured
    print("%s: %d frames\n  the page's script a frame: median %.1f ms, 90th percentile %.1f ms "
          "(goal: at most %d ms)\n  main thread, all its tasks less the bench's own: mean %.1f ms "
          "a frame\n  between frames: median %.1f ms, 90th percentile %.1f ms"
          % (label, len(script), statistics.median(script), percentile(script, 0.9), GOAL_MS,
             main_mean - control[1], statistics.median(between), percentile(between, 0.9)))


def main():
    page = os.path.abspath(sys.argv[1])
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    with tempfile.TemporaryDirectory() as profile:
        driver = chromium(profile)
        try:
            driver.get("file://" + page)
            WebDriverWait(driver, 20).until(
                lambda d: d.execute_script("return document.body.dataset.ready === 'yes'"))
            driver.execute_script("document.getElementById('scope-bertrand').click()")
            for rate, label in ((1, "Bertrand lens in, 1280 px"), (4, "the same, processor slowed 4x")):
                driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
                control = turn(driver, steps, drag=False)
                report(label, turn(driver, steps), control)
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        finally:
            driver.quit()


if __name__ == "__main__":
    main()
