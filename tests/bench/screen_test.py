#!/usr/bin/env python3
"""The peers' measurement finds a game's first visible picture in the virtual X server's framebuffer: black, the
padding byte of each pixel and faint noise must not count, and any one bright channel must. The bench tells a scene by
a window's part of it: each pixel's colours in their order, and the shares of a box that match."""

import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
from windowed import VISIBLE_LEVEL, Picture, Screen

WIDTH, HEIGHT = 8, 4
COLOURS = 3


def framebuffer(folder, pixels):
    """An XWD image as the X server keeps it: a big-endian header, a colour map and 32-bit pixels, the least byte first,
    which is blue."""
    header = [0] * 25
    header[0], header[11], header[12], header[19] = 100, 32, WIDTH * 4, COLOURS
    header[14:17] = 0xFF0000, 0xFF00, 0xFF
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


    def test_a_box_of_the_screen_is_read_in_red_green_blue(self):
        # Blue, green, red and the padding, at (2, 1) and (3, 2) from the top left.
        pixels = picture(**{f"p{WIDTH + 2}": bytes([10, 20, 30, 0xFF]), f"p{2 * WIDTH + 3}": bytes([1, 2, 3, 0xFF])})
        with tempfile.TemporaryDirectory() as folder:
            box = framebuffer(folder, pixels).picture(2, 1, 2, 2)
        self.assertEqual((box.width, box.height), (2, 2))
        self.assertEqual(box.rows, [bytes([30, 20, 10, 0, 0, 0]), bytes([0, 0, 0, 3, 2, 1])])


class PictureTest(unittest.TestCase):
    """A picture of 10 x 10: black, its top row white, and a red square of 5 x 5 at its bottom right."""

    def setUp(self):
        rows = [bytes([255, 255, 255] * 10)] + [bytes(30)] * 4 + [bytes(15) + bytes([250, 10, 10] * 5)] * 5
        self.picture = Picture(10, 10, rows)

    def test_shares_of_a_box(self):
        cases = [
            ("white, all channels", (0, 0, 1, 1), (200, 200, 200), (255, 255, 255), False, 0.10),
            ("a bright channel", (0, 0, 1, 1), (200, 200, 200), (255, 255, 255), True, 0.35),
            ("red within its range", (0, 0, 1, 1), (240, 0, 0), (255, 20, 20), False, 0.25),
            ("red, in the square's own box", (0.5, 0.5, 1, 1), (240, 0, 0), (255, 20, 20), False, 1.0),
            ("red, in the box beside it", (0, 0.5, 0.5, 1), (240, 0, 0), (255, 20, 20), False, 0.0),
            ("dark", (0, 0, 1, 1), (0, 0, 0), (90, 90, 90), False, 0.65),
        ]
        for name, box, low, high, any_channel, share in cases:
            with self.subTest(name):
                self.assertAlmostEqual(self.picture.share(box, low, high, any_channel), share)

    def test_lit_columns_and_change(self):
        self.assertAlmostEqual(self.picture.lit_columns(0, 0.1, 200), 1.0)
        self.assertAlmostEqual(self.picture.lit_columns(0.5, 1, 200), 0.5)
        self.assertAlmostEqual(self.picture.lit_columns(0.1, 0.5, 200), 0.0)
        moved = Picture(10, 10, [self.picture.rows[0]] + self.picture.rows[2:] + [bytes(30)])
        self.assertEqual(self.picture.lit_change(self.picture, (0, 0, 1, 1), 200), 0)
        # The square one row higher: of the 25 pixels that either lights in the lower half, its lowest row's 5 differ.
        self.assertAlmostEqual(self.picture.lit_change(moved, (0, 0.5, 1, 1), 200), 5 / 25)

    def test_a_saved_picture_is_a_png_of_its_rows(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "picture.png"
            self.picture.save_png(path)
            data = path.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", data[16:24]), (10, 10))
        idat = data.index(b"IDAT")
        (length,) = struct.unpack(">I", data[idat - 4:idat])
        rows = zlib.decompress(data[idat + 4:idat + 4 + length])
        self.assertEqual(rows, b"".join(b"\0" + row for row in self.picture.rows))


if __name__ == "__main__":
    unittest.main()
