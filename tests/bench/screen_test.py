#!/usr/bin/env python3
"""The peers' measurement finds a game's first visible picture in the virtual X server's framebuffer: black, the
padding byte of each pixel and faint noise must not count, and any one bright channel must."""

import struct
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
from windowed import VISIBLE_LEVEL, Screen

WIDTH, HEIGHT = 8, 4
COLOURS = 3


def framebuffer(folder, pixels):
    """An XWD image as the X server keeps it: a big-endian header, a colour map and 32-bit pixels, blue first."""
    header = [0] * 25
    header[0], header[11], header[12], header[19] = 100, 32, WIDTH * 4, COLOURS
    data = struct.pack(">25I", *header) + bytes(12 * COLOURS) + pixels
    (Path(folder) / "Xvfb_screen0").write_bytes(data)
    return Screen(folder)


def picture(**changed):
    """Black pixels with their padding byte filled, but where a pixel's index is given its bytes."""
    pixels = bytearray(b"\0\0\0\xff" * WIDTH * HEIGHT)
    for name, value in changed.items():
        index = int(name[1:])
        pixels[4 * index:4 * index + 4] = value
    return bytes(pixels)


class ScreenTest(unittest.TestCase):
    def test_only_a_bright_channel_is_a_picture(self):
        cases = [
            ("black, padding filled", picture(), False),
            ("all zero", bytes(4 * WIDTH * HEIGHT), False),
            ("faint noise in every channel", picture(p5=bytes([VISIBLE_LEVEL - 1] * 3) + b"\xff"), False),
            ("one blue pixel", picture(p0=bytes([VISIBLE_LEVEL, 0, 0, 0xFF])), True),
            ("one green pixel", picture(p9=bytes([0, 200, 0, 0xFF])), True),
            ("the last pixel red", picture(**{f"p{WIDTH * HEIGHT - 1}": bytes([0, 0, 255, 0])}), True),
        ]
        for name, pixels, visible in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                self.assertEqual(framebuffer(folder, pixels).shows_picture(), visible)


if __name__ == "__main__":
    unittest.main()
