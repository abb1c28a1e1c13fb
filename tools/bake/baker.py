"""What the baking steps share: where things are, a cache keyed by content, and a pool of workers."""
import fcntl
import hashlib
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"


class BakeError(Exception):
    """A source is faulty or a tool failed. The message is all that the user sees."""


def run(*command, stdin=None):
    """Runs a tool and returns its standard output as bytes."""
    command = [str(word) for word in command]
    try:
        result = subprocess.run(command, input=stdin, capture_output=True)
    except FileNotFoundError:
        raise BakeError(f"{command[0]} is not installed; run scripts/install-packages") from None
    if result.returncode != 0:
        raise BakeError(f"{' '.join(command)}\n{result.stderr.decode(errors='replace')}")
    return result.stdout


def _digest(inputs):
    digest = hashlib.sha256()
    for item in inputs:
        data = item.read_bytes() if isinstance(item, Path) else item if isinstance(item, bytes) else repr(item).encode()
        digest.update(len(data).to_bytes(8, "little") + data)
    return digest.hexdigest()


class Baker:
    def __init__(self, output, version):
        self.version = version
        self.output = output.resolve()
        self.written = set()
        self._cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "quenbrisk-bake"
        self._cache.mkdir(parents=True, exist_ok=True)
        self._pool = ThreadPoolExecutor(int(os.environ.get("JOBS") or os.cpu_count() or 1))
        self._jobs = []
        self._after_jobs = []

    def write(self, path, data):
        """Puts bytes or text at a path of the content folder."""
        data = data.encode() if isinstance(data, str) else data
        target = self.output / path
        self.written.add(target)
        if not target.is_file() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)

    def cached(self, inputs, produce):
        """The bytes that `produce(scratch_folder)` returns, computed only once for the same inputs.

        `inputs` lists all that they depend on: a Path counts by its bytes, anything else by its repr. Include the
        step's own source file.
        """
        entry = self._cache / _digest(inputs)
        if not entry.exists():
            # The lock keeps two builds from making the same thing at once.
            with open(entry.with_suffix(".lock"), "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                if not entry.exists():
                    with tempfile.TemporaryDirectory() as scratch:
                        entry.with_suffix(".new").write_bytes(produce(Path(scratch)))
                    entry.with_suffix(".new").replace(entry)
            entry.with_suffix(".lock").unlink(missing_ok=True)
        return entry.read_bytes()

    def submit(self, job):
        """Runs `job()` on a worker."""
        self._jobs.append(self._pool.submit(job))

    def make(self, path, inputs, produce):
        """On a worker, writes the cached result of `produce` to a path of the content folder."""
        self.submit(lambda: self.write(path, self.cached(inputs, produce)))

    def when_done(self, step):
        """Runs `step()` once every job is done, for a file that tells of what they made."""
        self._after_jobs.append(step)

    def wait(self):
        while self._jobs or self._after_jobs:
            while self._jobs:
                self._jobs.pop(0).result()
            if self._after_jobs:
                self._after_jobs.pop(0)()

    def cancel(self):
        self._pool.shutdown(cancel_futures=True)

    def remove_strays(self):
        """Deletes what an earlier bake wrote and this one did not."""
        for path in self.output.rglob("*"):
            if path.is_file() and path not in self.written:
                path.unlink()
