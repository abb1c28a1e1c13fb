"""A game as players run it, in a window of its own on a virtual X server: started from a fresh home, led through our
menus into a fight by mouse and keys, its memory read as it goes and the screen watched for its first visible picture.
Shared by the bench and the peers' measurement."""

import json
import mmap
import os
import random
import struct
import subprocess
import threading
import time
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
        self._brightness = bytes(0 if level < VISIBLE_LEVEL else 1 for level in range(256))

    def shows_picture(self):
        """Whether any pixel is brighter than black. The fourth byte of each pixel is padding, which a program may
        fill, so only the colour channels count."""
        pixels = self._map[self._pixels:]
        return any(b"\x01" in pixels[channel::4].translate(self._brightness) for channel in range(3))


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

    def __init__(self, command, display, folder, screen=None):
        read, write = os.pipe()
        environment = x_environment(display)
        home = Path(folder)
        environment.update(LD_PRELOAD=str(PROBE), PICTURE_PROBE_FD=str(write), HOME=str(home),
                           XDG_DATA_HOME=str(home / "share"), XDG_CONFIG_HOME=str(home / "config"))
        self.pictures = []
        self.memory = []
        self.visible = None
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=environment, pass_fds=[write], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        threading.Thread(target=self._count, args=(read,), daemon=True).start()
        threading.Thread(target=self._read_memory, daemon=True).start()
        if screen:
            threading.Thread(target=self._watch, args=(screen,), daemon=True).start()

    def _count(self, read):
        with os.fdopen(read) as lines:
            for _ in lines:
                self.pictures.append(time.monotonic() - self.started)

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


def into_our_fight(display):
    """From the home page into a two-player match: the Versus button, two players, both join, and go."""
    window = focus(display, "^Quenbrisk$")
    time.sleep(SPLASH_SECONDS)
    for button in (VERSUS_BUTTON, TWO_PLAYERS):
        xdotool(display, "mousemove", "--window", window, *map(str, button), "click", "1")
        time.sleep(1)
    first, second = FIRE_KEYS
    for key in (first, second, first):
        xdotool(display, "key", key)
        time.sleep(0.4)
    xdotool(display, "keydown", second)
    time.sleep(1.5)
    xdotool(display, "keyup", second)


def brawl(display, seconds, seed=7):
    """Both players charge and fire at random for that long, as the driver's `brawl` has them do."""
    chance = random.Random(seed)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        key = chance.choice(FIRE_KEYS)
        xdotool(display, "keydown", key)
        time.sleep(chance.uniform(0.1, 0.6))
        xdotool(display, "keyup", key)
        time.sleep(chance.uniform(0.05, 0.3))
