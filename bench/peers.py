#!/usr/bin/env python3
"""Measures this game beside two others in one run, each in a 1600 x 900 window under one virtual X server with
Mesa's software rasteriser, and prints their figures and their ratios to ours. A measurement, never a test: see
docs/benchmarks.md. scripts/bench-peers installs the peers and builds what this needs."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from contextlib import ExitStack
from pathlib import Path

from launch_timing import median
from windowed import GAME, HEIGHT, PROBE, WIDTH, Run, focus, into_our_fight, our_command, visible_display, xdotool

LAUNCHES = 7
# Seconds from the launch until a scene is measured.
SETTLE_SECONDS = 6
MEASURE_SECONDS = 6
TEEWORLDS_PORT = 18303
SUPERTUX_LEVEL = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"
# Each argument is one line for its console. With no welcome, a first start asks no language and no name.
TEEWORLDS_WINDOW = [f"gfx_screen_width {WIDTH}", f"gfx_screen_height {HEIGHT}", "gfx_fullscreen 0", "gfx_borderless 0",
                    "cl_show_welcome 0"]


def past_supertux_intro(display):
    """A level opens on a card with its name, which a key closes."""
    focus(display, "^SuperTux")
    for _ in range(3):
        time.sleep(1)
        xdotool(display, "key", "space")


def teeworlds_server(stack, folder):
    server = subprocess.Popen(["/usr/games/teeworlds-server", f"sv_port {TEEWORLDS_PORT}", "sv_map dm1"],
                              env={**os.environ, "HOME": folder}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stack.callback(server.wait)
    stack.callback(server.terminate)
    time.sleep(1)


# Each game's scenes: its menu, where its plain launch goes, and play. A row is the game, the kind of scene and what it
# is, the command in a fresh folder, what readies it (given an ExitStack and the folder) and what leads from the
# first picture to it.
SCENES = [
    ("this game", "menu", "home page", our_command, None, None),
    ("this game", "play", "two-player fight, quality 2", our_command, None, into_our_fight),
    ("this game", "play", "two-player fight, quality 0", lambda folder: our_command(folder, 0), None, into_our_fight),
    ("Teeworlds 0.7.5", "menu", "menu", lambda _: ["/usr/games/teeworlds", *TEEWORLDS_WINDOW], None, None),
    ("Teeworlds 0.7.5", "play", "alone on a local server's dm1",
     lambda _: ["/usr/games/teeworlds", *TEEWORLDS_WINDOW, f"connect 127.0.0.1:{TEEWORLDS_PORT}"],
     teeworlds_server, None),
    ("SuperTux 0.6.3", "menu", "title over its demo level",
     lambda _: ["/usr/games/supertux2", "--window", "--geometry", f"{WIDTH}x{HEIGHT}"], None, None),
    ("SuperTux 0.6.3", "play", "level Welcome to Antarctica",
     lambda _: ["/usr/games/supertux2", "--window", "--geometry", f"{WIDTH}x{HEIGHT}", SUPERTUX_LEVEL], None,
     past_supertux_intro),
]
OURS = SCENES[0][0]


def measure_scene(display, command, ready, lead):
    """CPU per frame once the scene has settled, and the most resident memory until then."""
    with tempfile.TemporaryDirectory() as folder, ExitStack() as stack:
        if ready:
            ready(stack, folder)
        run = Run(command(folder), display, folder)
        try:
            if run.first_picture() is None:
                sys.exit(f"{command(folder)[0]} showed no picture")
            if lead:
                lead(display)
            time.sleep(SETTLE_SECONDS)
            return run.cpu_per_frame(MEASURE_SECONDS), run.peak_megabytes()
        finally:
            run.stop()


def launches(display, screen):
    """Each game's median launch to the first visible picture of its menu, the games taken in turns. A game's first
    pictures may be black while it loads, so the screen itself is watched, alike for every game."""
    menus = [(name, command) for name, kind, _, command, _, _ in SCENES if kind == "menu"]
    found = {name: [] for name, _ in menus}
    for _ in range(LAUNCHES):
        for name, command in menus:
            with tempfile.TemporaryDirectory() as folder:
                run = Run(command(folder), display, folder, screen)
                found[name].append(run.first_visible_picture())
                run.stop()
    if any(None in times for times in found.values()):
        sys.exit("a game showed no picture")
    return {name: median(times) for name, times in found.items()}


def main():
    for program in ("/usr/games/teeworlds", "/usr/games/supertux2", "/usr/games/teeworlds-server", GAME, PROBE):
        if not Path(program).exists():
            sys.exit(f"{program} is missing: run scripts/bench-peers.")
    if not shutil.which("xdotool"):
        sys.exit("xdotool is missing: run scripts/install-packages.")
    with visible_display() as (display, screen):
        first = launches(display, screen)
        measured = [(name, kind, what, *measure_scene(display, command, ready, lead))
                    for name, kind, what, command, ready, lead in SCENES]

    # Each kind of scene is compared with our first of that kind: the fight at the highest quality.
    ours = {}
    for name, kind, _, cpu, memory in measured:
        if name == OURS:
            ours.setdefault(kind, (cpu, memory))
    rows = [("game", "scene", "CPU per frame", "to ours", "peak resident", "to ours", "first visible picture", "to ours")]
    for name, kind, what, cpu, memory in measured:
        our_cpu, our_memory = ours[kind]
        launch = [f"{first[name] * 1000:.0f} ms", f"{first[name] / first[OURS]:.2f}"] if kind == "menu" else ["", ""]
        rows.append((name, what, f"{cpu:.0f} ms", f"{cpu / our_cpu:.2f}", f"{memory:.0f} MB",
                     f"{memory / our_memory:.2f}", *launch))
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for cells in [rows[0], tuple("-" * width for width in widths), *rows[1:]]:
        print("  ".join(cell.ljust(width) for cell, width in zip(cells, widths)).rstrip())


if __name__ == "__main__":
    main()
