"""Renders an SVG into a Windows icon file, at the sizes that Explorer and the taskbar ask for."""

import argparse
import struct
import subprocess
import tempfile
from pathlib import Path

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def render(svg: Path, size: int, scratch: Path) -> bytes:
    png = scratch / f"{size}.png"
    subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--output", str(png), str(svg)],
                   check=True)
    return png.read_bytes()


def pack(images: dict[int, bytes]) -> bytes:
    """An icon directory whose entries are PNG files, which every Windows since Vista reads."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images.items():
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("svg", type=Path)
    parser.add_argument("icon", type=Path)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        images = {size: render(arguments.svg, size, Path(scratch)) for size in SIZES}
    arguments.icon.parent.mkdir(parents=True, exist_ok=True)
    arguments.icon.write_bytes(pack(images))


if __name__ == "__main__":
    main()
