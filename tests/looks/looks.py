#!/usr/bin/env python3
"""Plays the scenes of tests/looks/ in each layout and at each quality, and compares the game's frames with the
reference pictures in tests/looks/pictures/, or with --record writes them anew.

Each scene is a driver script whose `look NAME` lines take the pictures; they are saved as LAYOUT-qQUALITY-NAME.png.
"""

import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
PICTURES = HERE / "pictures"
LAYOUTS = {"pc": [], "phone": ["--phone"]}
QUALITIES = (0, 1, 2)
# Mesa's software rasteriser, with no display.
OFFSCREEN = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}


def scenes():
    return sorted(HERE.glob("*.play"))


def script_for(scene, layout, quality):
    lines = [f"pref Settings_VisualQuality int {quality}"]
    for line in scene.read_text().splitlines():
        words = line.split()
        lines.append(f"look {layout}-q{quality}-{words[1]}" if words[:1] == ["look"] else line)
    return "\n".join(lines) + "\n"


def play(driver, scene, layout, quality, record):
    with tempfile.NamedTemporaryFile("w", suffix=".play") as script:
        script.write(script_for(scene, layout, quality))
        script.flush()
        command = [driver, *LAYOUTS[layout], "--looks", PICTURES, *(["--record-looks"] if record else []), script.name]
        result = subprocess.run(command, env=OFFSCREEN, capture_output=True, text=True)
    title = f"{scene.stem} ({layout}, quality {quality})"
    return title, result.returncode == 0, result.stderr.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("driver", help="the quenbrisk-drive executable")
    parser.add_argument("--record", action="store_true", help="write the reference pictures instead of comparing")
    parser.add_argument("--layout", choices=LAYOUTS, action="append", help="only this layout (repeatable)")
    parser.add_argument("--quality", type=int, choices=QUALITIES, action="append", help="only this quality")
    parser.add_argument("--scene", action="append", help="only the scene of this name, such as fight (repeatable)")
    parser.add_argument("--jobs", type=int, default=2, help="drivers at once")
    options = parser.parse_args()

    runs = [(scene, layout, quality) for scene in scenes() for layout in options.layout or LAYOUTS
            for quality in options.quality or QUALITIES if not options.scene or scene.stem in options.scene]
    if not runs:
        sys.exit("no scene matches")
    PICTURES.mkdir(exist_ok=True)
    with ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(lambda run: play(options.driver, *run, options.record), runs))
    for title, passed, errors in results:
        print(f"{'ok' if passed else 'FAILED'}: {title}")
        if errors:
            print("    " + errors.replace("\n", "\n    "))
    failed = sum(not passed for _, passed, _ in results)
    if failed:
        print(f"{failed} of {len(results)} scenes differ from their pictures. If the change is meant, record them anew: "
              "scripts/record-looks")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
