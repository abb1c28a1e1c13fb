"""Turns the scores into the adaptive suite: the stems to render, and the banks and arrangements that play them."""
from collections import namedtuple

from audio_stem import Master, Stem
from audio_tools import read_sections
from baker import ASSETS, BakeError

SOURCES = ASSETS / "audio"

# The ceilings add up to less than -2 dBFS, so no choice of variants can wake the peak guard.
LAYERS = {
    "melody": Master(-27.5, 0.135, 0.06),
    "backing": Master(-30.5, 0.105, 0.04),
    "bass": Master(-25.5, 0.15, 0.015),
    "drum": Master(-24.5, 0.24, 0.015),
    "fillOne": Master(-32.5, 0.09, 0.015),
    "fillTwo": Master(-34, 0.07, 0.04),
}
ENVELOPES = {"<": ((0, 0.15), (0.9, 1)), ">": ((0.4, 1), (1, 0.1)), "/": ((0.47, 0), (0.5, 1))}

# `layers` maps a layer to its stems; `harmonies` names the chords under each phrase of `arrangement`.
Theme = namedtuple("Theme", "layers arrangement harmonies percussion_focused")


class Band:
    """The instruments and drums that scores may write for."""

    def __init__(self):
        self.instruments = read_sections(SOURCES / "instruments.ini")
        self.drums = read_sections(SOURCES / "drums.ini")

    def stem(self, tempo, key, chords, parts, master):
        if unknown := parts.keys() - self.instruments.keys() - self.drums.keys():
            raise ValueError(f"no instrument or drum is called {min(unknown)}")
        return Stem(int(tempo), key, chords,
                    [(self.instruments[name], text) for name, text in parts.items() if name in self.instruments],
                    [(name, self.drums[name], text) for name, text in parts.items() if name in self.drums], master)


def _layer_step(word):
    """Reads "-" or "VARIANT[*GAIN][ENVELOPE]"."""
    if word == "-":
        return {"variant": 0, "gain": 0}
    variant, _, gain = word.rstrip("".join(ENVELOPES)).partition("*")
    return {"variant": int(variant), "gain": float(gain or 1),
            "envelope": [{"at": at, "gain": level} for at, level in ENVELOPES.get(word[-1], ())]}


def _phrase(line, score):
    """A line of an arrangement as (phrase, name of its chords)."""
    words = line.split()
    steps = [_layer_step(word) for word in words[:len(LAYERS)]]
    sounding = [score[f"{layer} {step['variant']}"] for layer, step in zip(LAYERS, steps, strict=True) if step["gain"]]
    harmonies = {section["chords"] for section in sounding if "chords" in section}
    if len(harmonies) != 1:
        raise ValueError(f'the stems of the phrase "{line}" do not agree on their chords')
    return {"allowBreath": words[len(LAYERS):] == ["breath"], "layers": steps}, harmonies.pop()


def _stems(score, layer, band):
    head, stems = score["theme"], []
    while (parts := score.get(f"{layer} {len(stems)}")) is not None:
        parts = dict(parts)
        if "chords" in parts:
            stems.append(band.stem(head["tempo"], head["key"], head[parts.pop("chords")], parts, LAYERS[layer]))
        else:
            # Drums get a neutral harmony, so that themes of one tempo share the clip.
            stems.append(band.stem(head["tempo"], "A minor", "Am Am Am Am", parts, LAYERS[layer]))
    return stems or [band.stem(head["tempo"], "A minor", "Am Am Am Am", {}, LAYERS[layer])]


def _theme(name, score_names, band):
    score = {}
    for score_name in score_names.split():
        score |= read_sections(SOURCES / "music" / f"{score_name}.ini")
    try:
        plan = score["arrangement"]
        phrases, harmonies = zip(*(_phrase(line, score) for line in plan["phrases"].strip().splitlines()))
        arrangement = {"bank": name, "loopStart": int(plan["loopStart"]),
                       "firstKillDrumVariant": int(plan.get("firstKillDrumVariant", 0)), "steps": phrases}
        layers = {layer: _stems(score, layer, band) for layer in LAYERS}
        return Theme(layers, arrangement, harmonies, plan.get("percussionFocused") == "yes")
    except (KeyError, ValueError) as error:
        raise BakeError(f"theme {name}: {error!r}") from None


def _phrase_map(source, target):
    """For each phrase of one theme, the nearest looping phrase of the other that has the same chords."""
    looping = range(target.arrangement["loopStart"], len(target.harmonies))
    return [min(looping, key=lambda entry: (target.harmonies[entry] != harmony, abs(entry - index)))
            for index, harmony in enumerate(source.harmonies)]


def compose(band):
    """Returns the suite as the game reads it, and {address: Stem}. Equal stems get one address."""
    plan = read_sections(SOURCES / "suite.ini")
    themes = {name: _theme(name, scores, band) for name, scores in plan["themes"].items()}
    stems, addresses, banks = {}, {}, {}
    for name, theme in themes.items():
        bank = banks[name] = {"layerLevels": [1] * len(LAYERS), "percussionFocused": theme.percussion_focused}
        for layer, variants in theme.layers.items():
            bank[layer] = [addresses.setdefault(repr(stem), f"audio/music/{name}/{layer}_{index}")
                           for index, stem in enumerate(variants)]
            stems.update(zip(bank[layer], variants))
    suite = {
        **plan["roles"],
        **{key: float(value) for key, value in plan["tone"].items()},
        "chapterArrangements": [dict(zip(("chapter", "normal", "boss"), (int(chapter), *names.split()), strict=True))
                                for chapter, names in plan["chapters"].items()],
        "phaseLinkedPairs": [{"first": first, "second": second,
                              "firstToSecond": _phrase_map(themes[first], themes[second]),
                              "secondToFirst": _phrase_map(themes[second], themes[first])}
                             for first, second in plan["links"].items()],
        "banks": banks,
        "arrangements": {name: theme.arrangement for name, theme in themes.items()},
    }
    return suite, stems
