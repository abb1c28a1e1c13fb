"""Sources that the game reads as they are."""
from baker import ASSETS

FOLDERS = ("shaders", "maps", "credits")


def bake(baker):
    for folder in FOLDERS:
        for source in (ASSETS / folder).rglob("*.*"):
            baker.write(source.relative_to(ASSETS), source.read_bytes())
