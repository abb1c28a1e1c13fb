#!/usr/bin/env python3
"""Measures this game beside two others in one run, each in a 1600 x 900 window under one virtual X server with
Mesa's software rasteriser, and prints their figures and their ratios to ours. A measurement, never a test: see
docs/benchmarks.md. scripts/bench-peers installs the peers and builds what this needs."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from contextlib import ExitStack, contextmanager
from pathlib import Path

from launch_timing import machine_load, median
from windowed import (GAME, HEIGHT, PROBE, SCREENS, WIDTH, WHOLE, Run, SceneMissing, await_scene, focus, into_our_fight,
                      our_command, our_fight_shown, our_home_page_shown, visible_display, window_picture, xdotool)

LAUNCHES = 7
# Seconds from the moment a scene shows until it is measured.
SETTLE_SECONDS = 6
MEASURE_SECONDS = 6
MEASURE_TRIES = 3
TEEWORLDS_PORT = 18303
SUPERTUX_LEVEL = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"
# Each argument is one line for its console. With no welcome, a first start asks no language and no name.
TEEWORLDS_WINDOW = [f"gfx_screen_width {WIDTH}", f"gfx_screen_height {HEIGHT}", "gfx_fullscreen 0", "gfx_borderless 0",
                    "cl_show_welcome 0"]


# A level opens on a black card with its name, which a key held for a moment closes; a tap does not.
SUPERTUX_CARD_KEY_SECONDS = 0.3
SUPERTUX_CARD_TRIES = 5
SUPERTUX_JUMP_PAUSE_SECONDS = 0.4

# What tells each peer's scene on the screen, in shares of the window from its top left, as ours in bench/windowed.py:
# Teeworlds' menu has its orange logo at the top, its fight the player's red hearts at the top left; SuperTux's level
# the light blue of its sky across the top, and its title a picture (no black card) with no such sky.
TEEWORLDS_LOGO = ((0.37, 0.11, 0.63, 0.17), (200, 100, 0), (255, 210, 110))
TEEWORLDS_HEARTS = ((0.01, 0.015, 0.24, 0.045), (180, 0, 0), (255, 90, 90))
SUPERTUX_SKY = ((0, 0, 1, 0.1), (90, 140, 235), (130, 175, 255))
# The share of a box that must match for its feature to count as shown (the logo and the hearts fill about 0.35 to
# 0.45 of theirs, the sky 0.95), and below which it is not.
SHOWN, SKY_SHOWN, NOT_SHOWN = 0.2, 0.6, 0.01
# A channel this bright, of 255, is more than the black of a card; this share of a scene's pixels have one.
PICTURE_LEVEL, PICTURE_SHARE = 64, 0.4


# How long the sound server may take to answer once started.
SOUND_SERVER_SECONDS = 10


@contextmanager
def silent_sound_server():
    """A PulseAudio server of the run's own whose one sink is a null sink, which takes what is played at a sound
    card's pace and plays nothing. Every game opens its sound device there, as on a player's desktop: ours and
    Teeworlds through SDL, SuperTux through OpenAL, which SDL's dummy driver would leave without one. Yields the
    variables that lead each game to it."""
    with tempfile.TemporaryDirectory() as folder:
        socket = Path(folder) / "native"
        environment = {"PULSE_SERVER": f"unix:{socket}", "SDL_AUDIODRIVER": "pulseaudio"}
        try:
            server = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                       "--use-pid-file=no", "-L", "module-null-sink sink_name=silent rate=48000",
                                       "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
                                      env={**os.environ, "HOME": folder, "XDG_RUNTIME_DIR": folder},
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except FileNotFoundError:
            sys.exit("There is no pulseaudio: run scripts/bench-peers.")
        try:
            deadline = time.monotonic() + SOUND_SERVER_SECONDS
            while pactl(environment, "info") is None:
                if time.monotonic() > deadline or server.poll() is not None:
                    sys.exit("The bench's sound server did not start.")
                time.sleep(0.1)
            yield environment
        finally:
            server.terminate()
            server.wait()


def pactl(environment, *arguments):
    """What pactl prints, asked of the bench's sound server, or None when it did not answer."""
    found = subprocess.run(["pactl", *arguments], env={**os.environ, **environment}, capture_output=True, text=True)
    return found.stdout if found.returncode == 0 else None


def playing_sound(environment, pid):
    """Whether the process plays a stream into the sound server: a game without a device would measure lighter."""
    streams = pactl(environment, "list", "sink-inputs") or ""
    return str(pid) in re.findall(r'application\.process\.id = "(\d+)"', streams)


def teeworlds_menu_shown(picture):
    return picture.share(*TEEWORLDS_LOGO) >= SHOWN and picture.share(*TEEWORLDS_HEARTS) < NOT_SHOWN


def teeworlds_fight_shown(picture):
    return picture.share(*TEEWORLDS_HEARTS) >= SHOWN


def supertux_level_shown(picture):
    return picture.share(*SUPERTUX_SKY) >= SKY_SHOWN


def supertux_title_shown(picture):
    return (picture.share(WHOLE, (PICTURE_LEVEL,) * 3, any_channel=True) >= PICTURE_SHARE and
            picture.share(*SUPERTUX_SKY) < NOT_SHOWN)


def jump(display):
    xdotool(display, "keydown", "space")
    time.sleep(SUPERTUX_CARD_KEY_SECONDS)
    xdotool(display, "keyup", "space")


def keep_jumping(display, seconds):
    """Tux jumps on the spot: left standing, the first enemy walks into him and the level starts again behind a fade,
    where jumping he lands on it."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        jump(display)
        time.sleep(SUPERTUX_JUMP_PAUSE_SECONDS)


def into_supertux_level(display, screen):
    """Past the level's card, and then Tux jumps until the scene has been measured; returns the thread that jumps."""
    window = focus(display, "^SuperTux")
    for _ in range(SUPERTUX_CARD_TRIES):
        time.sleep(1)
        jump(display)
        if supertux_level_shown(window_picture(display, screen, window)):
            break
    jumping = threading.Thread(target=keep_jumping, args=(display, SETTLE_SECONDS + MEASURE_SECONDS), daemon=True)
    jumping.start()
    return jumping


def teeworlds_server(stack, folder):
    server = subprocess.Popen(["/usr/games/teeworlds-server", f"sv_port {TEEWORLDS_PORT}", "sv_map dm1"],
                              env={**os.environ, "HOME": folder}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stack.callback(server.wait)
    stack.callback(server.terminate)
    time.sleep(1)


def into_our_fight_from(display, _):
    into_our_fight(display)


SUPERTUX = ["/usr/games/supertux2", "--window", "--geometry", f"{WIDTH}x{HEIGHT}"]
# Each game's scenes: its menu, where its plain launch goes, and play. A row is the game, the kind of scene and what it
# is, the command in a fresh folder, what readies it (given an ExitStack and the folder), what leads from the first
# picture to it (given the display and the screen), its window's title and what tells the scene from its picture.
SCENES = [
    ("this game", "menu", "home page", our_command, None, None, "^Quenbrisk$", our_home_page_shown),
    ("this game", "play", "two-player fight, quality 2", our_command, None, into_our_fight_from, "^Quenbrisk$",
     our_fight_shown),
    ("this game", "play", "two-player fight, quality 0", lambda folder: our_command(folder, 0), None,
     into_our_fight_from, "^Quenbrisk$", our_fight_shown),
    ("Teeworlds 0.7.5", "menu", "menu", lambda _: ["/usr/games/teeworlds", *TEEWORLDS_WINDOW], None, None,
     "^Teeworlds", teeworlds_menu_shown),
    ("Teeworlds 0.7.5", "play", "alone on a local server's dm1",
     lambda _: ["/usr/games/teeworlds", *TEEWORLDS_WINDOW, f"connect 127.0.0.1:{TEEWORLDS_PORT}"],
     teeworlds_server, None, "^Teeworlds", teeworlds_fight_shown),
    ("SuperTux 0.6.3", "menu", "title over its demo level", lambda _: SUPERTUX, None, None, "^SuperTux",
     supertux_title_shown),
    ("SuperTux 0.6.3", "play", "level Welcome to Antarctica", lambda _: [*SUPERTUX, SUPERTUX_LEVEL], None,
     into_supertux_level, "^SuperTux", supertux_level_shown),
]
OURS = SCENES[0][0]


def measure_scene(display, screen, sound, name, what, *scene):
    """CPU per frame once the scene has settled, and the most resident memory until then. The scene is checked on the
    screen once it has been led to and again after the measurement, and its picture left in bench/windowed.py's
    SCREENS: a figure of another scene would pass for this one's. A scene that was gone by the end of its
    measurement (Tux hit, however he jumps) is measured again from a new launch, up to MEASURE_TRIES times."""
    for tries in range(1, MEASURE_TRIES + 1):
        try:
            return measure_scene_once(display, screen, sound, name, what, *scene)
        except SceneGone as gone:
            if tries == MEASURE_TRIES:
                raise
            print(f"{gone} Measuring it again.", file=sys.stderr)


class SceneGone(SceneMissing):
    """The scene showed, but was gone by the end of its measurement."""


def measure_scene_once(display, screen, sound, name, what, command, ready, lead, title, shown):
    with tempfile.TemporaryDirectory() as folder, ExitStack() as stack:
        if ready:
            ready(stack, folder)
        run = Run(command(folder), display, folder, environment=sound)
        try:
            if run.first_picture() is None:
                sys.exit(f"{command(folder)[0]} showed no picture")
            # A lead may go on playing while the scene is measured, in a thread that it returns.
            playing = lead(display, screen) if lead else None
            scene = f"{name}'s {what}"
            await_scene(display, screen, title, scene, shown, "peers")
            if not playing_sound(sound, run.process.pid):
                sys.exit(f"{name} plays no sound into the bench's sound server in its {what}: without a device it "
                         "would measure lighter than a player's game.")
            time.sleep(SETTLE_SECONDS)
            cpu = run.cpu_per_frame(MEASURE_SECONDS)
            if playing:
                playing.join()
            try:
                await_scene(display, screen, title, f"{scene}, measured", shown, "peers", timeout=0)
            except SceneMissing as missing:
                raise SceneGone(str(missing)) from None
            return cpu, run.peak_megabytes()
        finally:
            run.stop()


def launches(display, screen, sound):
    """Each game's median launch to the first visible picture of its menu, the games taken in turns. A game's first
    pictures may be black while it loads, so the screen itself is watched, alike for every game."""
    menus = [(name, command) for name, kind, _, command, *_ in SCENES if kind == "menu"]
    found = {name: [] for name, _ in menus}
    for _ in range(LAUNCHES):
        for name, command in menus:
            with tempfile.TemporaryDirectory() as folder:
                run = Run(command(folder), display, folder, screen, environment=sound)
                found[name].append(run.first_visible_picture())
                run.stop()
    if any(None in times for times in found.values()):
        sys.exit("a game showed no picture")
    return {name: median(times) for name, times in found.items()}


def main():
    for program in ("/usr/games/teeworlds", "/usr/games/supertux2", "/usr/games/teeworlds-server", GAME, PROBE,
                    shutil.which("pulseaudio") or "pulseaudio", shutil.which("pactl") or "pactl"):
        if not Path(program).exists():
            sys.exit(f"{program} is missing: run scripts/bench-peers.")
    if not shutil.which("xdotool"):
        sys.exit("xdotool is missing: run scripts/install-packages.")
    started = machine_load()
    with visible_display() as (display, screen), silent_sound_server() as sound:
        first = launches(display, screen, sound)
        measured = [(name, kind, what, *measure_scene(display, screen, sound, name, what, *rest))
                    for name, kind, what, *rest in SCENES]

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
    print(f"\nStarted at {started}; ended at {machine_load()}.\nEach scene, as it was checked: {SCREENS / 'peers'}")


if __name__ == "__main__":
    try:
        main()
    except SceneMissing as missing:
        sys.exit(str(missing))
