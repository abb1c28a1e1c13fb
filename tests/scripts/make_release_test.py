#!/usr/bin/env python3
"""A release that brings a clip brings the sound or music file that names it, with the clip's format as its file
holds it: the game refuses a clip whose file holds another format than the one stated, and one with none stated.
Usage: make_release_test.py CONTENT, the baked content folder."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAKE_RELEASE = ROOT / "scripts" / "make-release"
sys.path.insert(0, str(ROOT / "tools" / "bake"))
from ogg_format import format_of  # noqa: E402

CONTENT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else ROOT / "build" / "dev" / "bin" / "content"
CLIP = "audio/effects/uiBack_0"
OTHER = "audio/effects/wallImpact_0"  # another length


class MakeRelease(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.work)
        self.key = self.work / "key.pem"
        subprocess.run([sys.executable, str(MAKE_RELEASE), "key", str(self.key)], check=True, capture_output=True)
        self.content = self.work / "changed"
        (self.content / "audio/effects").mkdir(parents=True)
        self.sounds = json.loads((CONTENT / "audio/sounds.json").read_text())

    def bring(self, address, source):
        shutil.copyfile(CONTENT / f"{source}.ogg", self.content / f"{address}.ogg")

    def make(self):
        (self.content / "audio/sounds.json").write_text(json.dumps(self.sounds))
        module = self.work / "module.so"
        module.write_bytes(b"code")
        return subprocess.run([sys.executable, str(MAKE_RELEASE), "build", "--content", str(self.content),
                               "--out", str(self.work / "release"), "--id", "r1", "--version", "1.0",
                               "--base-url", "https://updates.example/r1", "--key", str(self.key),
                               "--module", str(module)], capture_output=True, text=True)

    def test_a_clip_brought_is_stated_as_its_file_holds_it(self):
        self.assertNotEqual(format_of((CONTENT / f"{CLIP}.ogg").read_bytes()),
                            format_of((CONTENT / f"{OTHER}.ogg").read_bytes()))
        self.bring(CLIP, OTHER)
        made = self.make()
        self.assertEqual(made.returncode, 0, made.stderr)
        release = self.work / "release/content"
        stated = json.loads((release / "audio/sounds.json").read_text())["formats"]
        self.assertEqual(stated[CLIP], format_of((release / f"{CLIP}.ogg").read_bytes()))
        self.assertEqual({address: stated[address] for address in stated if address != CLIP},
                         {address: value for address, value in self.sounds["formats"].items() if address != CLIP})

    def test_what_the_game_would_refuse_is_refused_and_named(self):
        cases = {
            "a sound file of no formats": (lambda: self.sounds.pop("formats"), "states no format of"),
            "one clip's format left out": (lambda: self.sounds["formats"].pop(OTHER), OTHER),
            "a clip that no file of the release names": (lambda: self.bring("audio/effects/newSound_0", CLIP),
                                                         "names audio/effects/newSound_0"),
        }
        for name, (damage, complaint) in cases.items():
            with self.subTest(name):
                self.setUp()
                damage()
                made = self.make()
                self.assertNotEqual(made.returncode, 0)
                self.assertIn(complaint, made.stderr)
                self.assertFalse((self.work / "release/manifest.json").exists())


if __name__ == "__main__":
    unittest.main()
