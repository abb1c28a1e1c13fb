"""Turns the text files, one a language, into the rows of the catalogue that is compiled into the game."""
import argparse
import json
import sys
from pathlib import Path

# In the order of GameLocalizationCatalog::Entry.
LANGUAGES = ("zh-Hans", "zh-Hant", "en", "pt", "es", "fr", "de", "ja", "ko")


def read_column(path):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        sys.exit(f"{path}: {error}")


def literal(text):
    # JSON's escapes are also C++'s. Question marks are escaped so that none starts a trigraph.
    return json.dumps(text, ensure_ascii=False).replace("?", "\\?")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="holds LANGUAGE.json")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()

    columns = [read_column(arguments.folder / f"{language}.json") for language in LANGUAGES]
    rows = ["// Generated from assets/text. Do not edit.\n"]
    for key in sorted(set().union(*columns)):
        # A text that a language lacks is left empty: the tests report it, and the game still builds.
        texts = ", ".join(literal(column.get(key, "")) for column in columns)
        rows.append(f"{{{literal(key)}, {texts}}},\n")
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_text("".join(rows), encoding="utf-8")


if __name__ == "__main__":
    main()
