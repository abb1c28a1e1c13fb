#!/usr/bin/env python3
"""Measures the release build against its speed and memory targets and prints one table. See docs/benchmarks.md."""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path
from typing import Callable, NamedTuple

from launch_timing import machine_load, median, seconds_to_line, virtual_display, x_environment
from windowed import (HEIGHT, SCREENS, WIDTH, Run, SceneMissing, await_scene, brawl, from_home_into_our_fight,
                      from_pause_to_our_home_page, into_our_campaign, into_our_fight, mapped_megabytes,
                      on_our_home_page, our_command, our_fight_shown, our_home_page_shown, our_home_page_still_on,
                      our_level_shown, our_level_still_on, our_match_still_on, our_pause_shown, pause_our_match,
                      visible_display)

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "release"
BIN = BUILD / "bin"
DRIVE = BIN / "quenbrisk-drive"
GAME = BIN / "quenbrisk"
BARE_WINDOW = BIN / "bench_bare_window"
SCENARIOS = ROOT / "bench" / "scenarios"

# The campaign's levels, chapter by chapter.
CHAPTER_LEVELS = (9, 10, 11, 13)
# The splash's minimum time, which the menu must beat.
SPLASH_HOLD_SECONDS = 1.8
# The live heap may grow this much over the hour's fight, or from one pass through the campaign to the next, and still
# count as flat.
FLAT_MEMORY_MB = 2.0
# Memory is read this often during the hour: one reading swings by a dozen megabytes with the moment of the round (a
# map's content coming in, the standings, the slides), so the hour's ends are compared as medians of ten minutes.
MEMORY_EVERY_SECONDS = 10
RUNS_FOR_WORST = 2
# Launches of the game and of the bare window, taken in turns so that the machine's load falls on both alike.
LAUNCH_RUNS = 15
# The game's window at launch, which the bare window takes too.
WINDOW_SIZE = (WIDTH, HEIGHT)
# How many times a bare window's launch the game's may take.
LAUNCH_OVER_BARE_WINDOW = 2.0

# The real game's window, and the driver's fight like the window's.
WINDOW_TITLE = "^Quenbrisk$"
# A scene's first seconds, in which a match's start holds more for a moment (docs/benchmarks.md), and its last,
# over which its resident memory counts as steady.
START_SECONDS = 4
STEADY_SECONDS = 6
WINDOW_FIGHT = ["pref Settings_VisualQuality int 2", "pref Settings_LanguageConfirmed int 1", "versus 2", "brawl 3",
                "profile start draw", "brawl 10", "profile stop drawn", "memory"]

# The game syncs its preferences to disk on a thread of its own, but the driver's virtual clock syncs them at once.
# In memory a sync costs nothing, so that a frame's figures do not depend on the disk.
DATA_PARENT = "/dev/shm" if os.path.isdir("/dev/shm") else None

OFFSCREEN = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}


def drive(script, *options):
    """Runs a script in the driver and returns the JSON lines that it printed."""
    with tempfile.NamedTemporaryFile("w", suffix=".play") as file, tempfile.TemporaryDirectory(dir=DATA_PARENT) as data:
        file.write(script if isinstance(script, str) else "\n".join(script) + "\n")
        file.flush()
        command = [DRIVE, "--data-dir", data, *options, file.name]
        result = subprocess.run(command, env=OFFSCREEN, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"the driver failed:\n{result.stdout}{result.stderr}")
    return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]


def profiles(lines):
    return {line["label"]: line for line in lines if "label" in line}


def hour_of_fighting():
    return profiles(drive(["versus 4", "brawl 60", "profile start", "brawl 3540", "profile stop fight"]))["fight"]


def memory_readings(script):
    readings = [line for line in drive(script) if "residentMB" in line]
    if "heapMB" not in readings[0]:
        sys.exit("the driver cannot tell the live heap here, which flat memory is judged by")
    return readings


def memory_over_the_hour():
    """The hour's fight, read every MEMORY_EVERY_SECONDS in a run of its own: a frame profile's records would count.

    Returns the medians of the live heap and of resident memory over minutes 10 to 20 and over the last ten, and the
    most resident memory of the hour. The first minutes cache the content of every map in the rotation.
    """
    script = ["versus 4", *[f"brawl {MEMORY_EVERY_SECONDS}", "memory"] * (3600 // MEMORY_EVERY_SECONDS)]
    readings = memory_readings(script)
    per_ten_minutes = 600 // MEMORY_EVERY_SECONDS
    early, late = readings[per_ten_minutes:2 * per_ten_minutes], readings[-per_ten_minutes:]
    medians = {key: (median(line[key] for line in early), median(line[key] for line in late))
               for key in ("heapMB", "residentMB")}
    return medians, readings[-1]["peakResidentMB"]


def campaign_memory():
    """Three passes through the four chapters' autoplay, read after each chapter.

    Returns how much more live heap the third pass held than the second after the same chapter, at worst, and the
    most resident memory of them all. The first pass caches content that the levels share (up to 3.5 MB more after a
    chapter of the second); after that, a scene change must give back what the scene before it held.
    """
    passes, chapters = 3, len(CHAPTER_LEVELS)
    script = [line for _ in range(passes) for chapter in range(1, chapters + 1)
              for line in (f"level {chapter} 1", "autoplay 1200", "memory")]
    readings = memory_readings(script)
    second, third = readings[chapters:2 * chapters], readings[2 * chapters:]
    growth = max(late["heapMB"] - early["heapMB"] for early, late in zip(second, third))
    return growth, readings[-1]["peakResidentMB"]


def drawn_fight(quality=None):
    setup = [f"pref Settings_VisualQuality int {quality}"] if quality is not None else []
    lines = drive(setup + ["versus 4", "brawl 3", "profile start draw", "brawl 10", "profile stop fight"])
    return profiles(lines)["fight"]


# What a drawn frame may cost, in plain full-screen passes of its size timed in the same run: the four-player fight at
# the lowest and the highest quality, and the home page at both.
DRAWN_FRAME_TARGETS = {("fight", 0): 4, ("fight", 2): 10, ("home page", 0): 3, ("home page", 2): 3}
# The most resident memory of a drawn fight at the highest quality, graphics context and all.
DRAWN_FIGHT_MEMORY_MB = 200
DRAWN_SCENES = {
    "fight": ["versus 4", "brawl 3", "profile start draw", "brawl 10", "profile stop drawn"],
    "home page": ["until BtnVersus 20", "wait 1", "profile start draw", "wait 10", "profile stop drawn"],
}


def drawn_scene(scene, quality):
    """The profile of a scene drawn every frame at a quality, and the most resident memory by its end."""
    setup = [f"pref Settings_VisualQuality int {quality}", "pref Settings_LanguageConfirmed int 1"]
    lines = drive(setup + DRAWN_SCENES[scene] + ["memory"])
    return profiles(lines)["drawn"], lines[-1]["peakResidentMB"]


def drawn_frame_rows(row):
    for (scene, quality), target in DRAWN_FRAME_TARGETS.items():
        profile, peak = drawn_scene(scene, quality)
        row(f"drawn {scene}, quality {quality}, software", f"{profile['plainPasses']:.1f} plain passes "
            f"({profile['frameMs']:.1f} / {profile['plainPassMs']:.1f} ms)", f"<= {target}",
            profile["plainPasses"] <= target)
        if (scene, quality) == ("fight", 2):
            row("most resident memory, drawn fight, quality 2", f"{peak:.1f} MB", f"<= {DRAWN_FIGHT_MEMORY_MB} MB",
                peak <= DRAWN_FIGHT_MEMORY_MB)


def idle(_, seconds):
    time.sleep(seconds)


class WindowScene(NamedTuple):
    """A scene of the real game in its window: what leads to it from the first picture, what tells it on the screen
    (and, given its first picture and a later one, that it still goes on), what the players do in it and for how long
    from the moment it shows, the most resident memory that it may reach (None where another row's figure is its
    bound), its visual quality, and whether Mesa's shader cache starts empty, as on a player's first launch."""
    lead: Callable
    shown: Callable
    still_on: Callable
    play: Callable
    seconds: float
    peak_mb: float | None
    first_frame_ms: float
    quality: int = 2
    cold: bool = False


# The longest frame of a scene's first second may not grow past what it was before the window's memory was cut: the
# worst of the bench's three runs of 30 December 2026 at 14:59, 15:10 and 15:34 UTC (load average 19 to 41), in
# milliseconds. At that load a frame swings by tens of milliseconds from one run to the next, so a row missed by that
# much is read again in another run; a program compiled in a scene's first frames costs hundreds.
WINDOW_SCENES = {
    "home page": WindowScene(on_our_home_page, our_home_page_shown, our_home_page_still_on, idle, 14, 180, 164),
    "two-player fight": WindowScene(into_our_fight, our_fight_shown, our_match_still_on, brawl, 14, 215, 400),
    # Below the same fight at quality 2, whatever that measured.
    "two-player fight at quality 0": WindowScene(into_our_fight, our_fight_shown, our_match_still_on, brawl, 14, None,
                                                 175, quality=0),
    "two-player fight, cold shader cache": WindowScene(into_our_fight, our_fight_shown, our_match_still_on, brawl, 14,
                                                       215, 1909, cold=True),
    # The player waits: firing, it may win the level in that time and slide into the next; waiting, it is hit
    # about 12 s in.
    "campaign's first level": WindowScene(into_our_campaign, our_level_shown, our_level_still_on, idle, 10, 235, 95),
}
# How much more than the steady fight the first seconds of a match may hold, while the menu's music fades out.
MATCH_START_STEP_MB = 5
# What the game logs each time a music bank or track starts: the bytes of sound that it holds decoded and streamed.
AUDIO_FOOTPRINT = re.compile(r"\[Audio\] Holding (\d+) bytes of decoded sound and (\d+) bytes of streamed music\.")
# A scene's first second, from the moment it shows, in which its programs are first drawn with: the longest frame from
# the input that leads into it until then is its figure.
FIRST_SECOND = 1


@contextmanager
def shader_cache(cold):
    """The variables that give Mesa an empty shader cache of its own when cold, as on a player's first launch; warm,
    the user's own. Mesa writes what it compiles there, which the end checks: where it did not, the run was warm."""
    if not cold:
        yield {}
        return
    with tempfile.TemporaryDirectory(dir=DATA_PARENT) as folder:
        yield {"MESA_SHADER_CACHE_DIR": folder}
        if not any(path.is_file() for path in Path(folder).rglob("*")):
            sys.exit("Mesa wrote nothing to the MESA_SHADER_CACHE_DIR that it was given: the cold cache's rows would "
                     "measure a warm one")


class WindowFigures(NamedTuple):
    """What window_scene measures, in megabytes but for the sound's bytes and the frame's milliseconds."""
    peak: float
    start: float
    steady: float
    shared: float
    footprint: tuple[int, int] | None
    first_frame_ms: float | None


def window_scene(name, scene):
    """The real game in a window of WINDOW_SIZE under an Xvfb of its own, at the scene's quality, led by mouse and
    keys from the home page into the scene, which is checked on the screen before and after it is measured, and
    played in from the moment it shows.

    Measures its most resident memory since the launch; the most from the end of the lead (a match's go) until
    START_SECONDS after the scene showed; the median of its resident memory over the last STEADY_SECONDS; what of it
    is the picture that it sends to the X server, which is shared memory; the bytes of decoded and streamed sound of
    the last footprint that it logged, or None when it logged none; and the longest frame from the end of the lead
    (from the first picture for the home page, whose lead is the splash) until FIRST_SECOND after the scene showed."""
    with (visible_display() as (display, screen), tempfile.TemporaryDirectory(dir=DATA_PARENT) as folder,
          shader_cache(scene.cold) as cache):
        run = Run(our_command(folder, scene.quality), display, folder, log=True, environment=cache)
        try:
            first_picture = run.first_picture()
            if first_picture is None:
                sys.exit("the game showed no picture in its window")
            scene.lead(display)
            led = first_picture if scene.lead is on_our_home_page else run.now()
            run.restart_peak()
            first = await_scene(display, screen, WINDOW_TITLE, f"this game's {name}", scene.shown, "bench")
            shown = run.now()
            scene.play(display, START_SECONDS)
            start = run.peak_since_restart()
            scene.play(display, scene.seconds - START_SECONDS)
            steady = median(run.resident_since(STEADY_SECONDS))
            await_scene(display, screen, WINDOW_TITLE, f"this game's {name}, measured",
                        lambda picture: scene.still_on(first, picture), "bench", timeout=0)
            footprints = [AUDIO_FOOTPRINT.search(line) for _, line in run.log]
            footprint = next((tuple(map(int, found.groups())) for found in reversed(footprints) if found), None)
            return WindowFigures(run.peak_megabytes(), start, steady, mapped_megabytes(run.process.pid, "/SYSV"),
                                 footprint, milliseconds(run.longest_frame(led, shown + FIRST_SECOND)))
        finally:
            run.stop()


def milliseconds(seconds):
    return None if seconds is None else seconds * 1000


def sound_held(footprint):
    if footprint is None:
        return "not known: the game logged no \"[Audio] Holding ...\" line"
    decoded, streamed = footprint
    return (f"decoded {decoded / 2**20:.1f} MB ({decoded:,} bytes), streamed {streamed / 2**20:.1f} MB "
            f"({streamed:,} bytes)")


def frames(times):
    return ", ".join("none" if time is None else f"{time:.0f}" for time in times) + " ms"


def no_longer(times, bound):
    """Whether every frame was measured and none took longer than the bound."""
    return all(time is not None and time <= bound for time in times)


def window_label(scene, measured):
    """The rows' name of a scene: each at a quality, and quality 2 warm for the rows that were there first."""
    if measured.cold:
        return f"{scene}, quality {measured.quality}"
    return scene if measured.quality != 2 else f"{scene}, quality 2"


def window_rows(row):
    """The real window's memory in each scene, against its targets, with the sound that it holds, beside the driver's
    same fight drawn every frame at the window's size; and the longest frame of each scene's first second."""
    peaks = {}
    for scene, measured in WINDOW_SCENES.items():
        figures = window_scene(scene, measured)
        peaks[scene] = figures.peak
        if scene == "two-player fight":
            driver = drive(WINDOW_FIGHT, "--size", "x".join(map(str, WINDOW_SIZE)))[-1]
            besides = f"; the driver's same fight {driver['peakResidentMB']:.1f}"
        else:
            besides = ""
        if measured.peak_mb is None:
            bound, bound_text = peaks["two-player fight"], f"< {peaks['two-player fight']:.1f} MB (quality 2's)"
            met = figures.peak < bound
        else:
            bound_text, met = f"<= {measured.peak_mb} MB", figures.peak <= measured.peak_mb
        label = window_label(scene, measured)
        row(f"most resident memory, the game's window, {label}",
            f"{figures.peak:.1f} MB (steady {figures.steady:.1f}{besides})", bound_text, met)
        row(f"sound held by the end, the game's window, {label}", sound_held(figures.footprint))
        row(f"longest frame in its first second, the game's window, {label}", frames([figures.first_frame_ms]),
            f"<= {measured.first_frame_ms} ms", no_longer([figures.first_frame_ms], measured.first_frame_ms))
        if scene == "two-player fight":
            step = figures.start - figures.steady
            row("the window's step at a match's start over the steady fight",
                f"{step:+.1f} MB ({figures.start:.1f} in its first {START_SECONDS} s)", f"<= {MATCH_START_STEP_MB} MB",
                step <= MATCH_START_STEP_MB)
            row("the window's steady memory over the driver's", f"{figures.steady - driver['residentMB']:+.1f} MB (the "
                f"picture sent to the X server {figures.shared:.1f}; see docs/benchmarks.md)")
    for cold in (False, True):
        session_rows(row, window_session(cold), cold)


# A player's session: from a fresh launch's home page into a two-player fight, then pause, MAIN MENU, and again, so
# many times. Each fight is played for SESSION_FIGHT_SECONDS, and the home page between two is left after
# SESSION_BETWEEN_SECONDS; the fresh home page and the last are measured for SESSION_HOME_SECONDS, steady over their
# last STEADY_SECONDS.
SESSION_MATCHES = 4
SESSION_FIGHT_SECONDS = 10
SESSION_BETWEEN_SECONDS = 2
SESSION_HOME_SECONDS = 10
# The session's most resident memory, and how much more the home page after it may hold than the fresh one.
SESSION_PEAK_MB = 240
HOME_AFTER_SESSION_MB = 10
# The longest frame of each scene's first second in the session, warm and cold, for the first time that it shows and
# for the times after (where a scene's programs may have to be made again), as WINDOW_SCENES' first_frame_ms.
SESSION_FIRST_FRAME_MS = {
    False: {"home page": (150, 190), "two-player fight": (255, 202), "pause": (151, 151)},
    True: {"home page": (376, 165), "two-player fight": (1478, 235), "pause": (171, 205)},
}


class SessionFigures(NamedTuple):
    """What window_session measures: its most resident memory since the launch; each match's, from its go until the
    next one's (the last's until the end); the fresh home page's steady memory and the last's; and the longest
    frame in each scene's first second, by the scene, in the order in which they showed."""
    peak: float
    match_peaks: list
    fresh_home: float
    home_after: float
    first_frames_ms: dict


def window_session(cold):
    """A session of SESSION_MATCHES matches in the real window at quality 2, each scene checked on the screen as it
    shows (and each fight again when it has been played), with Mesa's shader cache warm or cold."""
    kind = "cold session" if cold else "session"
    with (visible_display() as (display, screen), tempfile.TemporaryDirectory(dir=DATA_PARENT) as folder,
          shader_cache(cold) as cache):
        run = Run(our_command(folder), display, folder, environment=cache)
        first_frames = {"home page": [], "two-player fight": [], "pause": []}

        def into(scene, shown, led, what, stay):
            """Waits for the scene that the input at led started, stays in it for at least its first second, and
            keeps the longest frame of that second."""
            first = await_scene(display, screen, WINDOW_TITLE, f"this game's {kind}, {what}", shown, "bench")
            seen = run.now()
            time.sleep(max(stay, FIRST_SECOND))
            first_frames[scene].append(milliseconds(run.longest_frame(led, seen + FIRST_SECOND)))
            return first

        try:
            launched = run.first_picture()
            if launched is None:
                sys.exit("the game showed no picture in its window")
            # The fresh home page, past the splash.
            on_our_home_page(display)
            into("home page", our_home_page_shown, launched, "fresh home page", SESSION_HOME_SECONDS)
            fresh_home = median(run.resident_since(STEADY_SECONDS))
            match_peaks = []
            for match in range(1, SESSION_MATCHES + 1):
                # Each match's peak counts from its go, so that the arena it leaves behind falls in the next one's.
                from_home_into_our_fight(display)
                if match > 1:
                    match_peaks.append(run.peak_since_restart())
                run.restart_peak()
                fight = into("two-player fight", our_fight_shown, run.now(), f"match {match}", 0)
                brawl(display, SESSION_FIGHT_SECONDS - FIRST_SECOND)
                await_scene(display, screen, WINDOW_TITLE, f"this game's {kind}, match {match}, played",
                            lambda picture: our_match_still_on(fight, picture), "bench", timeout=0)
                paused = pause_our_match(display, screen, run.now)
                into("pause", our_pause_shown, paused, f"match {match}, paused", 0)
                left = run.now()
                from_pause_to_our_home_page(display)
                last = match == SESSION_MATCHES
                into("home page", our_home_page_shown, left, f"home page after match {match}",
                     SESSION_HOME_SECONDS if last else SESSION_BETWEEN_SECONDS)
            home_after = median(run.resident_since(STEADY_SECONDS))
            match_peaks.append(run.peak_since_restart())
            return SessionFigures(run.peak_megabytes(), match_peaks, fresh_home, home_after, first_frames)
        finally:
            run.stop()


def session_rows(row, figures, cold):
    kind = f"a session of {SESSION_MATCHES} matches, quality 2" + (", cold shader cache" if cold else "")
    row(f"most resident memory, the game's window, {kind}",
        f"{figures.peak:.1f} MB (from each match's go: {', '.join(f'{peak:.1f}' for peak in figures.match_peaks)})",
        f"<= {SESSION_PEAK_MB} MB", figures.peak <= SESSION_PEAK_MB)
    growth = figures.home_after - figures.fresh_home
    row(f"the home page after {kind}, over the fresh one", f"{growth:+.1f} MB (steady {figures.fresh_home:.1f}, "
        f"then {figures.home_after:.1f})", f"<= {HOME_AFTER_SESSION_MB} MB", growth <= HOME_AFTER_SESSION_MB)
    bounds = SESSION_FIRST_FRAME_MS[cold]
    for scene, times in figures.first_frames_ms.items():
        first, later = bounds[scene]
        row(f"longest frame in its first second, {scene} in {kind}, the first time / after", frames(times),
            f"<= {first} / {later} ms", no_longer(times[:1], first) and no_longer(times[1:], later))


def busiest_level():
    script = []
    for chapter, levels in enumerate(CHAPTER_LEVELS, 1):
        for level in range(1, levels + 1):
            script += [f"level {chapter} {level}", "wait 3", "stats"]
    stats = [line for line in drive(script) if "drawCalls" in line]
    worst = max(range(len(stats)), key=lambda i: stats[i]["drawCalls"])
    chapter = next(c for c in range(len(CHAPTER_LEVELS)) if worst < sum(CHAPTER_LEVELS[: c + 1]))
    return stats[worst]["drawCalls"], f"{chapter + 1}-{worst - sum(CHAPTER_LEVELS[:chapter]) + 1}"


def worst_frames():
    """The worst frame's own work in each scenario window but the warm-up, by label.

    Each scenario runs twice, and the better of the two worsts counts: a worst frame is the first thing that a busy
    machine's scheduler spoils.
    """
    runs = []
    for _ in range(RUNS_FOR_WORST):
        found = {}
        for scenario in sorted(SCENARIOS.glob("*.play")):
            # A label may name several windows, such as each level's opening: every one of them counts.
            for profile in (line for line in drive(scenario.read_text()) if "label" in line):
                label, work = profile["label"], profile["workMs"]
                if label != "warm-up" and (label not in found or work["worst"] > found[label]["worst"]):
                    found[label] = work
        runs.append(found)
    return {label: min((run[label] for run in runs), key=lambda work: work["worst"]) for label in runs[0]}


def launch():
    """Seconds from starting the game to its first picture, and how far into the splash the menu was ready."""
    with tempfile.TemporaryDirectory() as data:
        started = time.monotonic()
        game = subprocess.Popen([GAME, "--data-dir", data], env=OFFSCREEN, stderr=subprocess.PIPE, text=True)
        first_picture = menu_ready = None
        try:
            for line in game.stderr:
                if "first picture" in line and first_picture is None:
                    first_picture = time.monotonic() - started
                if match := re.search(r"menu was ready ([0-9.]+) s into the splash", line):
                    menu_ready = float(match.group(1))
                if first_picture is not None and menu_ready is not None:
                    break
        finally:
            game.send_signal(signal.SIGTERM)
            game.wait()
    if first_picture is None or menu_ready is None:
        sys.exit("the game did not report its first picture and its menu")
    return first_picture, menu_ready


def launch_over_bare_window(environment):
    """The medians of interleaved launches to the first picture: of the game, and of a bare window of its size with
    an OpenGL 3.3 core context, one clear and one swap."""
    game, bare = [], []
    for _ in range(LAUNCH_RUNS):
        with tempfile.TemporaryDirectory(dir=DATA_PARENT) as data:
            game.append(seconds_to_line([GAME, "--data-dir", data], environment))
        bare.append(seconds_to_line([BARE_WINDOW, *map(str, WINDOW_SIZE)], environment))
    if None in game or None in bare:
        sys.exit("the game or the bare window did not report its first picture")
    return median(game), median(bare)


def installed_megabytes():
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, capture_output=True)
        files = [path for path in Path(prefix).rglob("*") if path.is_file()]
        if files:
            return sum(path.stat().st_size for path in files) / 2**20, "cmake --install"
    folder = [GAME, *(path for path in (BIN / "content").rglob("*") if path.is_file())]
    return sum(path.stat().st_size for path in folder) / 2**20, "the executable and content/"


def main(only_window):
    started = machine_load()
    rows = []

    def row(what, measured, target="", met=None):
        """A row without a target is a measurement only."""
        rows.append((what, measured, target, "" if met is None else "yes" if met else "NO"))

    if only_window:
        window_rows(row)
        return print_table(rows, started)

    fight = hour_of_fighting()
    row("four-player fight, without drawing", f"{fight['timesRealTime']:.0f}x real time", ">= 100x",
        fight["timesRealTime"] >= 100)

    drawn = drawn_fight()
    level_calls, level = busiest_level()
    row("draw calls in the fight", str(drawn["drawCalls"]), "<= 100", drawn["drawCalls"] <= 100)
    row(f"draw calls in the busiest level ({level})", str(level_calls), "<= 100", level_calls <= 100)

    low = drawn_fight(quality=0)
    row("whole frame, lowest quality, software", f"{low['plainPasses']:.1f} plain passes "
        f"({low['frameMs']:.1f} / {low['plainPassMs']:.1f} ms)", "<= 10", low["plainPasses"] <= 10)
    drawn_frame_rows(row)

    for label, work in sorted(worst_frames().items()):
        row(f"worst frame's own work: {label}",
            f"{work['worst']:.1f} ms (update {work['worstUpdate']:.1f} less waits {work['worstWaits']:.1f}, "
            f"lists {work['worstLists']:.1f}, uploads {work['worstUploads']:.1f}; most waited {work['mostWaits']:.1f})",
            "< 8 ms",
            work["worst"] < 8)

    first_picture, menu_ready = launch()
    row("launch to first picture", f"{first_picture:.2f} s", "< 0.5 s", first_picture < 0.5)
    row("menu ready into the splash", f"{menu_ready:.2f} s", f"< {SPLASH_HOLD_SECONDS} s",
        menu_ready < SPLASH_HOLD_SECONDS)
    with virtual_display() as display:
        launches = [("Xvfb", launch_over_bare_window(x_environment(display))),
                    ("offscreen", launch_over_bare_window(OFFSCREEN))]
    for where, (game, bare) in launches:
        row(f"launch to first picture over a bare window, {where}", f"{game / bare:.2f}x ({game * 1000:.0f} / "
            f"{bare * 1000:.0f} ms)", f"<= {LAUNCH_OVER_BARE_WINDOW:g}x", game / bare <= LAUNCH_OVER_BARE_WINDOW)

    window_rows(row)

    medians, fight_peak = memory_over_the_hour()
    campaign_growth, campaign_peak = campaign_memory()
    peak = max(fight_peak, campaign_peak)
    row("most resident memory, no graphics context", f"{peak:.1f} MB (fight {fight_peak:.1f}, campaign "
        f"{campaign_peak:.1f})", "< 120 MB", peak < 120)
    (heap_early, heap_late), (resident_early, resident_late) = medians["heapMB"], medians["residentMB"]
    growth = heap_late - heap_early
    row("live heap's growth over the hour's fight", f"{growth:+.1f} MB ({heap_early:.1f} to {heap_late:.1f}; resident "
        f"{resident_early:.1f} to {resident_late:.1f})", f"<= {FLAT_MEMORY_MB} MB", growth <= FLAT_MEMORY_MB)
    row("live heap's growth, campaign's third pass", f"{campaign_growth:+.1f} MB", f"<= {FLAT_MEMORY_MB} MB",
        campaign_growth <= FLAT_MEMORY_MB)

    size, measured = installed_megabytes()
    row(f"the installed game ({measured})", f"{size:.1f} MB", "< 40 MB", size < 40)
    return print_table(rows, started)


def print_table(rows, started):
    """Prints the rows with the time and load at the start and now; returns the exit status, 1 when a target was
    missed."""
    widths = [max(len(cells[i]) for cells in rows + [("what", "measured", "target", "met")]) for i in range(4)]
    for cells in [("what", "measured", "target", "met"), tuple("-" * width for width in widths), *rows]:
        print("  ".join(cell.ljust(width) for cell, width in zip(cells, widths)).rstrip())
    print(f"\nStarted at {started}; ended at {machine_load()}.\nThe window's scenes, as they were checked: "
          f"{SCREENS / 'bench'}")
    return 0 if all(cells[3] != "NO" for cells in rows) else 1


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:] == ["--window"]))
    except SceneMissing as missing:
        sys.exit(str(missing))
