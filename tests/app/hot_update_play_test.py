#!/usr/bin/env python3
"""quenbrisk-internal's start from an update server, played through the driver against a loopback server:

1. a signed release with a changed map and a module of game code is downloaded, and its map is played;
2. with the server stopped, the cached release plays again;
3. a newer release starts and becomes the active one; when its code later refuses to start, the release before it
   is made active again and plays on the next start;
4. a release whose code cannot load at all fails its start, and is never made active;
5. the package's own release plays where the data folder can keep no file, as the shipped game does.

    hot_update_play_test.py BIN_DIR RELEASE_MODULE [SCREENSHOT_DIR]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SERVER = ROOT / "tests/support/https_test_server.py"
MAKE_RELEASE = ROOT / "scripts/make-release"
CHANNEL = "wexmoral/android/internal/channel.json"
MODULE_LINE = "[GameModule] The release's own code is running."
ACTIVE = "Wexmoral.InternalHotUpdate.ActiveRelease"
PREVIOUS = "Wexmoral.InternalHotUpdate.PreviousRelease"

# The changed map: Ricochet Chamber with a wall in its clear middle, which the packaged map does not have.
WALL = {"type": "wall", "name": "ReleaseWall", "position": [0, 0], "size": [0.4, 2.6]}


class Server:
    def __init__(self, state, files):
        self.process = subprocess.Popen([sys.executable, "-B", str(SERVER), "--state", str(state), "--files",
                                         str(files), "--lifetime", "600"], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().split()
        if line[:1] != ["port"]:
            raise RuntimeError("the test server did not start")
        self.host = f"127.0.0.1:{line[1]}"

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Test:
    def __init__(self, work, bin_dir, module, screenshots):
        self.work, self.bin_dir, self.module, self.screenshots = work, bin_dir, module, screenshots
        self.state, self.files, self.data = work / "server", work / "files", work / "data"
        self.package = work / "package"
        for folder in (self.files, self.data, self.package):
            folder.mkdir()
        self.key = work / "key.pem"
        self.public_key = self.run([sys.executable, str(MAKE_RELEASE), "key", str(self.key)]).strip()
        self.server = None

    @staticmethod
    def run(command, check=True):
        result = subprocess.run(command, capture_output=True, text=True, timeout=300)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed:\n{result.stdout}\n{result.stderr}")
        return result.stdout

    def start_server(self):
        self.server = Server(self.state, self.files)

    def build(self, release_id, module, out, base_url):
        content = self.work / f"content-{release_id}"
        (content / "maps").mkdir(parents=True)
        chamber = json.loads((self.bin_dir / "content/maps/ricochet_chamber.json").read_text())
        chamber.setdefault("pieces", []).append(WALL)
        (content / "maps/ricochet_chamber.json").write_text(json.dumps(chamber))
        self.run([sys.executable, str(MAKE_RELEASE), "build", "--content", str(content), "--out", str(out),
                  "--id", release_id, "--version", f"1.{len(release_id)}", "--key", str(self.key),
                  "--base-url", base_url, "--module", str(module)])

    def publish(self, release_id, module):
        out = self.files / "releases" / release_id
        self.build(release_id, module, out, f"https://{self.server.host}/releases/{release_id}")
        (self.files / CHANNEL).parent.mkdir(parents=True, exist_ok=True)
        for suffix in ("", ".sig"):
            shutil.copyfile(out / f"manifest.json{suffix}", self.files / f"{CHANNEL}{suffix}")

    def play(self, name, lines, phone=False, environment=None, data=None):
        script = self.work / f"{name}.play"
        script.write_text("\n".join(lines) + "\n")
        host = self.server.host if self.server else "127.0.0.1:9"
        command = [str(self.bin_dir / "quenbrisk-drive"), "--internal", "--update-host", host,
                   "--trusted-certificates", str(self.state / "ca.pem"), "--update-key", self.public_key,
                   "--data-dir", str(data or self.data), "--package-dir", str(self.package), str(script)]
        if phone:
            command.insert(1, "--phone")
        result = subprocess.run(command, capture_output=True, text=True, timeout=300,
                                env={**os.environ, **(environment or {})})
        if result.returncode != 0:
            raise RuntimeError(f"{name} failed:\n{result.stdout}\n{result.stderr}")
        print(f"{name}: played")

    def screenshot(self, name):
        return [f"screenshot {self.screenshots / name}.png"] if self.screenshots else []

    def progress_screenshot(self, name):
        # Three frames in, the panel shows while the channel is still being fetched.
        return ["wait 0.05", *self.screenshot(name)]

    def main(self):
        arena = ["versus 2 12", "until ReleaseWall 20", "wait 1"]
        self.start_server()
        self.publish("a1", self.module)
        self.play("download", [*self.progress_screenshot("progress"), "until-scene MainMenu 30", f"expect-log \"{MODULE_LINE}\"",
                               *arena, *self.screenshot("changed_map"), f"expect-pref {ACTIVE} string a1"])
        self.play("download_phone", [*self.progress_screenshot("progress_phone"), "until-scene MainMenu 30", *arena,
                                     *self.screenshot("changed_map_phone")], phone=True)

        self.server.stop()
        self.server = None
        self.play("offline", ["until-scene MainMenu 30", "expect-log \"Using cached content: a1\"",
                              f"expect-log \"{MODULE_LINE}\"", *arena])

        self.start_server()
        self.publish("b2", self.module)
        self.play("upgraded", ["until-scene MainMenu 30", "wait 1", f"expect-pref {ACTIVE} string b2",
                               f"expect-pref {PREVIOUS} string a1"])
        # b2 has started once; now its code refuses, as the server still offers it.
        self.play("broken_after_start", ["allow-error \"Gameplay code load failed\"", "wait 4",
                                         "expect-log \"refused to start (2)\"", f"expect-pref {ACTIVE} string a1"],
                  environment={"QUENBRISK_TEST_MODULE_REFUSES": "1"})

        broken = self.work / "broken_module.so"
        broken.write_bytes(b"this is no shared library")
        self.publish("c3", broken)
        failure = ["allow-error \"Gameplay code load failed\"", "wait 4",
                   "expect-log \"Gameplay code load failed: broken_module.so\"", f"expect-pref {ACTIVE} string a1"]
        self.play("broken", [*failure, *self.screenshot("failure")])
        self.play("broken_phone", [*failure, *self.screenshot("failure_phone")], phone=True)

        self.server.stop()
        self.server = None
        self.play("rolled_back", ["until-scene MainMenu 30", "expect-log \"Using cached content: a1\"", *arena])

        # A file where the update's folder would be refuses every copy, as a read-only or full data folder does.
        self.build("p0", self.module, self.package / "HotUpdateFallback", "https://updates.example/p0")
        blocked = self.work / "blocked"
        blocked.mkdir()
        (blocked / "InternalHotUpdate").write_text("in the way")
        self.play("package_without_data_folder", ["until-scene MainMenu 30", "expect-log \"Using APK fallback: p0\"",
                                                  f"expect-log \"{MODULE_LINE}\"", *arena], data=blocked)
        print("9 passed, 0 failed")


def main():
    bin_dir, module = Path(sys.argv[1]), Path(sys.argv[2])
    screenshots = Path(sys.argv[3]) if len(sys.argv) > 3 else None
    if screenshots:
        screenshots.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="quenbrisk-hot-update-") as work:
        test = Test(Path(work), bin_dir, module, screenshots)
        try:
            test.main()
        finally:
            if test.server:
                test.server.stop()


if __name__ == "__main__":
    main()
