"""Bakes assets/ into a content folder.

Every module in this folder that defines `bake(baker)` is one step. Once all their jobs are done, the modules that
define `finish(baker)` get a last turn, for files that describe the others.
"""
import argparse
import importlib
import sys
from pathlib import Path

from baker import BakeError, Baker


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the content folder")
    parser.add_argument("--version", default="0.0", help="the game's version, for the catalog")
    arguments = parser.parse_args()
    baker = Baker(arguments.output, arguments.version)

    here = Path(__file__).resolve()
    modules = [importlib.import_module(path.stem) for path in sorted(here.parent.glob("*.py")) if path != here]
    try:
        for stage in ("bake", "finish"):
            for module in modules:
                if step := getattr(module, stage, None):
                    step(baker)
            baker.wait()
    except BakeError as error:
        baker.cancel()
        sys.exit(f"bake: {error}")
    baker.remove_strays()


if __name__ == "__main__":
    main()
