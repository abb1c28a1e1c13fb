"""Fonts, cut down to Latin and the characters that the game's texts and code hold."""
from pathlib import Path

from baker import ASSETS, ROOT, BakeError, run

FOLDER = Path("/usr/share/fonts/opentype")
# The collection's Japanese face. It holds the other regions' forms too, as localised alternates, and unlike the
# Chinese faces it does not give Latin text quotation marks as wide as an ideograph.
CJK_FACE = 0
PUNCTUATION = range(0x2010, 0x203B)
REPLACEMENT_CHARACTER = 0xFFFD
FACES = {
    "Inter": ("inter/Inter-{}.otf", 0),
    "NotoSansCJK": ("noto/NotoSansCJK-{}.ttc", CJK_FACE),
}


def characters_in_use():
    # Latin is whole because keys are named after the player's keyboard layout.
    characters = {chr(code) for code in (*range(0x20, 0x7F), *range(0xA0, 0x180), *PUNCTUATION, REPLACEMENT_CHARACTER)}
    for source in (*(ASSETS / "text").glob("*.*"), *(ROOT / "src").rglob("*.cpp"), *(ROOT / "src").rglob("*.h")):
        characters.update(source.read_text(encoding="utf-8"))
    return "".join(sorted(character for character in characters if character >= " "))


def subset(source, face, characters, scratch):
    (scratch / "characters.txt").write_text(characters, encoding="utf-8")
    run("hb-subset", source, f"--face-index={face}", f"--text-file={scratch / 'characters.txt'}", "--no-hinting",
        "--layout-features=kern,locl,ccmp,mark,mkmk", "--notdef-outline", f"--output-file={scratch / 'font.otf'}")
    return (scratch / "font.otf").read_bytes()


def bake(baker):
    characters = characters_in_use()
    for family, (pattern, face) in FACES.items():
        for weight in ("Regular", "Bold"):
            source = FOLDER / pattern.format(weight)
            if not source.exists():
                raise BakeError(f"{source} is not installed; run scripts/install-packages")
            baker.make(f"fonts/{family}-{weight}.otf", [Path(__file__), str(source), source.stat().st_size, characters],
                       lambda scratch, source=source, face=face: subset(source, face, characters, scratch))
