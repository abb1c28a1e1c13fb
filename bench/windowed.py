"""A game as players run it, in a window of its own on a virtual X server: started from a fresh home, led through our
menus into a fight by mouse and keys, its memory read as it goes and the screen watched for its first visible picture.
Shared by the bench and the peers' measurement."""

import json
import mmap
import os
import random
import re
import struct
import subprocess
import threading
import time
import zlib
from contextlib import contextmanager
from pathlib import Path

from launch_timing import virtual_display, x_environment

ROOT = Path(__file__).resolve().parent.parent
BIN = ROOT / "build" / "release" / "bin"
GAME = BIN / "quenbrisk"
PROBE = BIN / "libbench_picture_probe.so"
WIDTH, HEIGHT = 1600, 900

# Our splash holds 1.8 s and fades for 1 s before the home page takes input.
SPLASH_SECONDS = 4
# Where our home page's buttons stand in a 1600 x 900 window, from the top left, as the driver's `tree` tells them.
VERSUS_BUTTON = (800, 417)
TWO_PLAYERS = (575, 459)
CAMPAIGN_BUTTON = (800, 350)
ENTER_LEVEL = (1036, 713)
# The pause card's MAIN MENU, over a versus match, which Escape pauses.
MAIN_MENU_BUTTON = (800, 578)
PAUSE_KEY = "Escape"
# The level's card that asks for a key comes after its load behind the curtain.
LEVEL_LOAD_SECONDS = 4
# The two players' fire keys in the ready room, where each joins by pressing theirs.
FIRE_KEYS = ("space", "l")
# A home page with versus open, in English, at the highest quality unless a row asks for another.
OUR_PREFERENCES = {"Settings_Language": "en", "Settings_LanguageConfirmed": 1, "Settings_VisualQuality": 2,
                   "Wexmoral.ChapterCampaign.FirstChapterCompleted": 1}

# A channel this bright, of 255, is a picture; below it the screen counts as black.
VISIBLE_LEVEL = 16
# How often the screen is looked at for the first visible picture.
SCREEN_POLL_SECONDS = 0.002
# How often resident memory is read while a game runs.
MEMORY_POLL_SECONDS = 0.02


class Picture:
    """A part of the screen as rows of RGB bytes, which can be saved as a PNG to look at and asked what it shows."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def save_png(self, path):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        pixels = zlib.compress(b"".join(b"\0" + row for row in self.rows), 6)
        Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) +
                               chunk(b"IEND", b""))

    @staticmethod
    def _matching(row, low, high, any_channel):
        """One byte a pixel, 1 where its channels lie between low and high: all three, or with any_channel one."""
        masks = []
        for channel in range(3):
            table = bytes(1 if low[channel] <= value <= high[channel] else 0 for value in range(256))
            masks.append(int.from_bytes(row[channel::3].translate(table), "big"))
        return masks[0] | masks[1] | masks[2] if any_channel else masks[0] & masks[1] & masks[2]

    def _rows(self, top, bottom):
        return self.rows[int(top * self.height):int(bottom * self.height)]

    def _box(self, box, low, high, any_channel):
        """The masks of _matching for each row of a box (left, top, right, bottom, in shares of the width and height
        from the top left), and the pixels that it holds."""
        left, top, right, bottom = box
        columns = slice(int(left * self.width) * 3, int(right * self.width) * 3)
        masks = [self._matching(row[columns], low, high, any_channel) for row in self._rows(top, bottom)]
        return masks, len(masks) * (columns.stop - columns.start) // 3

    def lit_columns(self, top, bottom, level):
        """The share of columns that have a pixel with a channel of at least that level between those rows, which are
        shares of the height from the top."""
        masks, _ = self._box((0, top, 1, bottom), (level,) * 3, (255,) * 3, True)
        column_mask = 0
        for mask in masks:
            column_mask |= mask
        return column_mask.to_bytes(self.width, "big").count(1) / self.width

    def lit_change(self, other, box, level):
        """Of the pixels in a box that either picture has lit (a channel of at least the level), the share that only
        one of them has: near 0 where the box shows the same, such as a text that stayed."""
        (mine, _), (theirs, _) = (picture._box(box, (level,) * 3, (255,) * 3, True) for picture in (self, other))
        changed = sum((a ^ b).bit_count() for a, b in zip(mine, theirs))
        return changed / max(1, sum((a | b).bit_count() for a, b in zip(mine, theirs)))

    def share(self, box, low, high=(255, 255, 255), any_channel=False):
        """The share of the pixels in a box whose channels lie between low and high."""
        masks, pixels = self._box(box, low, high, any_channel)
        return sum(mask.bit_count() for mask in masks) / max(1, pixels)


class Screen:
    """The virtual X server's framebuffer, which it keeps in a file as an XWD image, read without asking the server."""

    def __init__(self, folder):
        with open(Path(folder) / "Xvfb_screen0", "rb") as file:
            self._map = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self._map[:100])
        header, colours, bits_per_pixel = fields[0], fields[19], fields[11]
        if bits_per_pixel != 32:
            raise RuntimeError("the virtual screen is not of 32 bits a pixel")
        self._pixels = header + colours * 12
        self._stride = fields[12]
        # Where each colour's byte lies in a pixel, from its channel's mask and the byte order (0: the least first).
        self._channels = [(mask.bit_length() - 8) // 8 for mask in fields[14:17]]
        if fields[7] != 0:
            self._channels = [3 - byte for byte in self._channels]
        self._brightness = bytes(0 if level < VISIBLE_LEVEL else 1 for level in range(256))

    def shows_picture(self):
        """Whether any pixel is brighter than black. The fourth byte of each pixel is padding, which a program may
        fill, so only the colour channels count."""
        pixels = self._map[self._pixels:]
        return any(b"\x01" in pixels[channel::4].translate(self._brightness) for channel in range(3))

    def picture(self, left, top, width, height):
        """What the screen shows in that box, in pixels from its top left."""
        rows = []
        for y in range(top, top + height):
            start = self._pixels + y * self._stride + left * 4
            pixels = self._map[start:start + width * 4]
            row = bytearray(width * 3)
            for channel, byte in enumerate(self._channels):
                row[channel::3] = pixels[byte::4]
            rows.append(bytes(row))
        return Picture(width, height, rows)


@contextmanager
def visible_display():
    """An Xvfb of its own with a black root window and its framebuffer in memory; yields the value for DISPLAY and
    the Screen."""
    folder = Path("/dev/shm" if os.path.isdir("/dev/shm") else "/tmp") / f"bench-screen-{os.getpid()}"
    folder.mkdir(exist_ok=True)
    try:
        with virtual_display("-br", "-fbdir", str(folder)) as display:
            yield display, Screen(folder)
    finally:
        for file in folder.iterdir():
            file.unlink()
        folder.rmdir()


def resident_megabytes(pid, field="VmRSS"):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1]) / 1024
    return None


def mapped_megabytes(pid, name):
    """The resident megabytes of the mappings whose name starts so, such as "/SYSV" for shared memory."""
    total, counting = 0, False
    for line in Path(f"/proc/{pid}/smaps").read_text().splitlines():
        fields = line.split()
        if "-" in fields[0] and len(fields) >= 5:
            counting = len(fields) > 5 and fields[5].startswith(name)
        elif counting and fields[0] == "Rss:":
            total += int(fields[1])
    return total / 1024


class Run:
    """One game's process with the picture probe preloaded, under its own home and data folders."""

    def __init__(self, command, display, folder, screen=None, log=False, environment=None):
        """With log, what the program writes to its standard error is kept, line by line, with the time of each.
        The environment's variables are set besides the display's and the folders'."""
        read, write = os.pipe()
        home = Path(folder)
        environment = {**x_environment(display), **(environment or {})}
        environment.update(LD_PRELOAD=str(PROBE), PICTURE_PROBE_FD=str(write), HOME=str(home),
                           XDG_DATA_HOME=str(home / "share"), XDG_CONFIG_HOME=str(home / "config"))
        self.pictures = []
        self.memory = []
        self.visible = None
        self.log = []
        self._peak_before = 0
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=environment, pass_fds=[write], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE if log else subprocess.DEVNULL, text=True)
        os.close(write)
        if log:
            threading.Thread(target=self._keep_log, daemon=True).start()
        threading.Thread(target=self._count, args=(read,), daemon=True).start()
        threading.Thread(target=self._read_memory, daemon=True).start()
        if screen:
            threading.Thread(target=self._watch, args=(screen,), daemon=True).start()

    def _count(self, read):
        with os.fdopen(read) as lines:
            for _ in lines:
                self.pictures.append(time.monotonic() - self.started)

    def _keep_log(self):
        for line in self.process.stderr:
            self.log.append((time.monotonic() - self.started, line.rstrip("\n")))

    def _read_memory(self):
        while self.process.poll() is None:
            try:
                self.memory.append((time.monotonic() - self.started, resident_megabytes(self.process.pid)))
            except (OSError, TypeError):
                break
            time.sleep(MEMORY_POLL_SECONDS)

    def _watch(self, screen):
        while self.visible is None and self.process.poll() is None:
            if screen.shows_picture():
                self.visible = time.monotonic() - self.started
            time.sleep(SCREEN_POLL_SECONDS)

    def first_picture(self, timeout=30):
        """Seconds to the first picture sent to the X server, black or not."""
        deadline = time.monotonic() + timeout
        while not self.pictures and time.monotonic() < deadline and self.process.poll() is None:
            time.sleep(0.002)
        return self.pictures[0] if self.pictures else None

    def first_visible_picture(self, timeout=30):
        """Seconds to the first picture on the screen that is not black."""
        deadline = time.monotonic() + timeout
        while self.visible is None and time.monotonic() < deadline and self.process.poll() is None:
            time.sleep(0.002)
        return self.visible

    def now(self):
        """Seconds since the launch, as the pictures' and the readings' times are."""
        return time.monotonic() - self.started

    def longest_frame(self, start, end):
        """The longest time between two pictures sent one after the other, of those whose second came after start
        and by end (seconds since the launch), or None when none did."""
        times = list(self.pictures)
        gaps = [later - earlier for earlier, later in zip(times, times[1:]) if start < later <= end]
        return max(gaps, default=None)

    def cpu_seconds(self):
        fields = Path(f"/proc/{self.process.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cpu_per_frame(self, seconds):
        """Milliseconds of the process's CPU time, all its threads', for each picture it shows."""
        cpu, frames = self.cpu_seconds(), len(self.pictures)
        time.sleep(seconds)
        cpu, frames = self.cpu_seconds() - cpu, len(self.pictures) - frames
        return 1000 * cpu / frames if frames else None

    def peak_megabytes(self):
        """The most resident memory since the launch."""
        return max(self._peak_before, resident_megabytes(self.process.pid, "VmHWM"))

    def restart_peak(self):
        """From now on, peak_since_restart() is the most resident memory from this moment, which the kernel counts
        exactly, where the readings every MEMORY_POLL_SECONDS may miss a moment's step."""
        self._peak_before = self.peak_megabytes()
        Path(f"/proc/{self.process.pid}/clear_refs").write_text("5")

    def peak_since_restart(self):
        return resident_megabytes(self.process.pid, "VmHWM")

    def resident_since(self, seconds_ago):
        """The resident megabytes read over the last seconds."""
        now = time.monotonic() - self.started
        return [megabytes for at, megabytes in self.memory if at >= now - seconds_ago]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def xdotool(display, *arguments):
    subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": display}, check=True,
                   capture_output=True)


def window_picture(display, screen, window):
    """What a window shows, taken from the screen."""
    found = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env={**os.environ, "DISPLAY": display},
                           check=True, capture_output=True, text=True).stdout
    geometry = dict(line.split("=", 1) for line in found.split())
    return screen.picture(*(int(geometry[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")))


def focus(display, title):
    """Gives the keyboard to the window of that title, a pattern, and returns its id."""
    window = subprocess.run(["xdotool", "search", "--sync", "--name", title], env={**os.environ, "DISPLAY": display},
                            capture_output=True, text=True).stdout.split()[0]
    xdotool(display, "windowfocus", "--sync", window)
    return window


def our_command(folder, quality=2):
    data = Path(folder) / "data"
    data.mkdir(parents=True, exist_ok=True)
    (data / "preferences.json").write_text(json.dumps({**OUR_PREFERENCES, "Settings_VisualQuality": quality}))
    return [str(GAME), "--data-dir", str(data)]


def click(display, window, point):
    xdotool(display, "mousemove", "--window", window, *map(str, point), "click", "1")


def into_our_fight(display):
    """From the launch, past the splash, into a two-player match."""
    focus(display, "^Quenbrisk$")
    time.sleep(SPLASH_SECONDS)
    from_home_into_our_fight(display)


def from_home_into_our_fight(display):
    """From the home page into a two-player match: the Versus button, two players, both join, and go, which is the
    release of the second player's key."""
    window = focus(display, "^Quenbrisk$")
    for button in (VERSUS_BUTTON, TWO_PLAYERS):
        click(display, window, button)
        time.sleep(1)
    first, second = FIRE_KEYS
    for key in (first, second, first):
        xdotool(display, "key", key)
        time.sleep(0.4)
    xdotool(display, "keydown", second)
    time.sleep(1.5)
    xdotool(display, "keyup", second)


def into_our_campaign(display):
    """From the home page into the campaign's first level, which the level page chooses on a fresh start, past the
    card that asks for a key."""
    window = focus(display, "^Quenbrisk$")
    time.sleep(SPLASH_SECONDS)
    click(display, window, CAMPAIGN_BUTTON)
    time.sleep(1.5)
    click(display, window, ENTER_LEVEL)
    time.sleep(LEVEL_LOAD_SECONDS)
    xdotool(display, "key", FIRE_KEYS[0])


def pause_our_match(display, screen, clock, timeout=None):
    """Pauses the match and returns when, by the clock, the press that paused it was made. The match refuses a pause
    while no round is on (from a round's last death until the next map has slid in), so a press that shows no pause
    menu within PAUSE_RETRY_SECONDS is made again, as a player would make it, until the timeout."""
    window = focus(display, "^Quenbrisk$")
    deadline = time.monotonic() + (SCENE_TIMEOUT_SECONDS if timeout is None else timeout)
    while True:
        pressed = clock()
        xdotool(display, "key", PAUSE_KEY)
        retry = time.monotonic() + PAUSE_RETRY_SECONDS
        while time.monotonic() < min(retry, deadline):
            if our_pause_shown(window_picture(display, screen, window)):
                return pressed
            time.sleep(SCENE_POLL_SECONDS)
        if time.monotonic() >= deadline:
            return pressed


def from_pause_to_our_home_page(display):
    click(display, focus(display, "^Quenbrisk$"), MAIN_MENU_BUTTON)


def on_our_home_page(display):
    """The splash is over; the home page is all there is to lead to."""
    focus(display, "^Quenbrisk$")
    time.sleep(SPLASH_SECONDS)


# What tells a scene on the screen, in shares of the window's width and height from its top left. Our scenes are
# dark, nearly every pixel of them; our arenas are drawn inside a neon frame whose top and bottom lines cross most of
# the window, where no menu draws a line so long.
WHOLE = (0, 0, 1, 1)
DARK = (90, 90, 90)
DARK_SHARE = 0.8
ARENA_FRAME_BANDS = ((0.05, 0.13), (0.87, 0.95))
ARENA_FRAME_LEVEL = 200
ARENA_FRAME_COLUMNS = 0.6
# A versus match shows each player's score in their colour outside the frame's lower corners; a campaign level shows
# none there, but its number above the frame's top left, and before it starts a white card across the middle.
SCORE_BOXES = ((0.01, 0.83, 0.08, 0.89), (0.92, 0.83, 0.99, 0.89))
LEVEL_NAME_BOX = (0.02, 0.03, 0.09, 0.065)
START_CARD_BOX = (0.31, 0.31, 0.69, 0.37)
# The share of the level name's lit pixels that a change of its number turns (about a sixth from 1 to 2; a frame
# to the next of the same level turns at most 2%).
LEVEL_NAME_CHANGE = 0.08
# The pause card over a match: its title white, and under it CONTINUE lit in cyan (it fills 29% and 91% of these boxes;
# the fight and the home page leave both empty), while the arena's frame behind it is dimmed below ARENA_FRAME_LEVEL.
PAUSE_TITLE_BOX = (0.46, 0.30, 0.54, 0.33)
PAUSE_CONTINUE_BOX = (0.42, 0.37, 0.58, 0.41)
CYAN = ((0, 200, 200), (120, 255, 255))
PAUSE_CONTINUE_SHARE = 0.5
# The home page's title, white above its buttons, and how much of its box its letters fill (about a quarter).
TITLE_BOX = (0.39, 0.19, 0.61, 0.28)
TITLE_SHARE = 0.1
LIT = 150
WHITE = (200, 200, 200)
# The share of a box whose pixels must be lit for its text to count as shown, and the share below which it is not.
SHOWN, NOT_SHOWN = 0.03, 0.01


def lit(picture, box):
    return picture.share(box, (LIT, LIT, LIT), any_channel=True)


def ours_shown(picture):
    return picture.share(WHOLE, (0, 0, 0), DARK) >= DARK_SHARE


def arena_shown(picture):
    return ours_shown(picture) and all(picture.lit_columns(*band, ARENA_FRAME_LEVEL) >= ARENA_FRAME_COLUMNS
                                       for band in ARENA_FRAME_BANDS)


def our_fight_shown(picture):
    return arena_shown(picture) and all(lit(picture, box) >= SHOWN for box in SCORE_BOXES)


def our_level_shown(picture):
    return (arena_shown(picture) and lit(picture, LEVEL_NAME_BOX) >= SHOWN and
            all(lit(picture, box) < NOT_SHOWN for box in SCORE_BOXES) and
            picture.share(START_CARD_BOX, WHITE) < NOT_SHOWN)


def our_match_still_on(_, picture):
    """Whether the match shown first goes on: its scores stay while a won round slides from one map to the next."""
    return ours_shown(picture) and all(lit(picture, box) >= SHOWN for box in SCORE_BOXES)


def our_level_still_on(first, picture):
    """Whether the level shown first is still played: a won level slides into the next, whose number differs."""
    return our_level_shown(picture) and picture.lit_change(first, LEVEL_NAME_BOX, LIT) < LEVEL_NAME_CHANGE


def our_pause_shown(picture):
    return (ours_shown(picture) and not arena_shown(picture) and picture.share(PAUSE_TITLE_BOX, WHITE) >= TITLE_SHARE
            and picture.share(PAUSE_CONTINUE_BOX, *CYAN) >= PAUSE_CONTINUE_SHARE)


def our_home_page_still_on(_, picture):
    return our_home_page_shown(picture)


def our_home_page_shown(picture):
    return ours_shown(picture) and not arena_shown(picture) and picture.share(TITLE_BOX, WHITE) >= TITLE_SHARE


# Where the bench leaves the picture of each scene that it checked, to be looked at.
SCREENS = ROOT / "build" / "release" / "bench-screens"
SCENE_TIMEOUT_SECONDS = 15
SCENE_POLL_SECONDS = 0.25
# How long a press of the pause key may take to show the menu before it is taken for refused and made again.
PAUSE_RETRY_SECONDS = 2


class SceneMissing(Exception):
    """A scene that a measurement was led to is not on the screen: its figures would pass for another scene's."""


def await_scene(display, screen, title, scene, shown, folder, timeout=SCENE_TIMEOUT_SECONDS):
    """Waits until the window of that title shows the scene, as the predicate tells from its picture, and leaves the
    picture in that folder of SCREENS. Raises SceneMissing when it does not come in time."""
    window = focus(display, title)
    deadline = time.monotonic() + timeout
    while True:
        picture = window_picture(display, screen, window)
        if shown(picture) or time.monotonic() > deadline:
            break
        time.sleep(SCENE_POLL_SECONDS)
    (SCREENS / folder).mkdir(parents=True, exist_ok=True)
    path = SCREENS / folder / (re.sub(r"[^a-z0-9]+", "-", scene.lower().replace("'", "")).strip("-") + ".png")
    picture.save_png(path)
    if not shown(picture):
        raise SceneMissing(f"The window did not show {scene} within {timeout} s: {path} is what it showed.")
    return picture


def brawl(display, seconds, seed=7, keys=FIRE_KEYS):
    """The players charge and fire at random for that long, as the driver's `brawl` has them do."""
    chance = random.Random(seed)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        key = chance.choice(keys)
        xdotool(display, "keydown", key)
        time.sleep(chance.uniform(0.1, 0.6))
        xdotool(display, "keyup", key)
        time.sleep(chance.uniform(0.05, 0.3))
