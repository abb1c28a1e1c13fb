"""The language picker's flags, named by each language's object code."""
from pathlib import Path

from art import bake_sprite

FOLDER = Path("/usr/share/iso-flags-svg/country-4x3")
COUNTRIES = {"ZhHans": "cn", "En": "gb", "ZhHant": "hk", "Pt": "br", "Es": "es", "Fr": "fr", "De": "de", "Ja": "jp",
             "Ko": "kr"}


def bake(baker):
    for language, country in COUNTRIES.items():
        # Only the language picker's images draw them.
        bake_sprite(baker, f"art/flags/{language}", FOLDER / f"{country}.svg", "--width=400", "--height=300",
                    draw_only=True)
