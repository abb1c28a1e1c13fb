"""Launch timings shared by the bench and the peers' measurement: a virtual X server, and the seconds from starting a
program to the first picture that it reports."""

import os
import signal
import subprocess
import sys
import time
from contextlib import contextmanager

# Large enough that a 1600 x 900 window fits in what a desktop leaves for it.
SCREEN = "1920x1080x24"


@contextmanager
def virtual_display(*options):
    """An Xvfb of its own, on the first free display, with those options besides; yields the value for DISPLAY."""
    read, write = os.pipe()
    try:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp",
                                   *options], pass_fds=[write], stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        sys.exit("There is no Xvfb: run scripts/install-packages.")
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start.")
    try:
        yield f":{number}"
    finally:
        server.terminate()
        server.wait()


def x_environment(display):
    environment = {**os.environ, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
    environment.pop("SDL_VIDEODRIVER", None)
    environment.pop("WAYLAND_DISPLAY", None)
    return environment


def seconds_to_line(command, environment, text="first picture", timeout=30):
    """Seconds from starting the command to the first line of its standard error that holds the text; then it is
    stopped. None when it ends or times out without one."""
    started = time.monotonic()
    program = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = None
    try:
        for line in program.stderr:
            if text in line:
                found = time.monotonic() - started
                break
            if time.monotonic() - started > timeout:
                break
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return found


def machine_load():
    """The time and the machine's load average over 1, 5 and 15 minutes, as uptime tells them, to print with each
    run's figures: they vary with it."""
    return time.strftime("%H:%M UTC", time.gmtime()) + ", load average " + ", ".join(
        f"{load:.2f}" for load in os.getloadavg())


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]
