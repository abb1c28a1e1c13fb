"""Sprites: each assets/art/**/Name.svg gives Name.png, and Name.json from the data- attributes of its root."""
import json
from pathlib import Path
from xml.etree import ElementTree

from baker import ASSETS, BakeError, run


def numbers(root, name, default):
    values = [float(word) for word in root.get(name, default).split()]
    if len(values) != len(default.split()):
        raise ValueError(f"{name} needs {len(default.split())} numbers")
    return values


def flag(root, name):
    value = root.get(name, "false")
    if value not in ("true", "false"):
        raise ValueError(f"{name} is true or false")
    return value == "true"


def bake_sprite(baker, address, source, *converter_options, draw_only=None):
    """draw_only, where given, says whether anything but the card reads the picture's pixels, for a source that cannot
    say so itself."""
    try:
        root = ElementTree.parse(source).getroot()
        facts = {
            "pixelsPerUnit": numbers(root, "data-pixels-per-unit", "256")[0],
            "pivot": numbers(root, "data-pivot", "0.5 0.5"),
            "border": numbers(root, "data-border", "0 0 0 0"),
            "outline": root.get("data-outline") == "trace",
            "drawOnly": flag(root, "data-draw-only") if draw_only is None else draw_only,
        }
    except (ElementTree.ParseError, ValueError, OSError) as error:
        raise BakeError(f"{source}: {error}") from None
    baker.write(f"{address}.json", json.dumps(facts))
    baker.make(f"{address}.png", [Path(__file__), source, converter_options],
               lambda scratch: run("rsvg-convert", *converter_options, source))


def bake(baker):
    for source in (ASSETS / "art").rglob("*.svg"):
        bake_sprite(baker, source.relative_to(ASSETS).with_suffix(""), source)
