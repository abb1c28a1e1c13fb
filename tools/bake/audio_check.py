"""Decodes the baked sound, prints its measures, and fails if it breaks a rule that the game relies on."""
import argparse
import json
import sys
from pathlib import Path

import audio_recipe
import audio_stem
from audio_suite import LAYERS
from audio_tools import RATE, decibels_of, decode, loudness_of, peak_of

GUARD_CEILING = -2
JOIN_CEILING = -36
EFFECT_LOUDNESS = (-18.5, -10)


def check_effect(content, address, channels):
    signal = decode(content / f"{address}.ogg", channels)
    peak = decibels_of(peak_of(signal))
    loudness = decibels_of(loudness_of(signal, channels, audio_recipe.LOUDNESS_WINDOW))
    print(f"{address:44} {len(signal) / channels / RATE:5.2f} s  peak {peak:5.1f}  loudness {loudness:5.1f}")
    if peak > -0.1:
        yield f"{address} clips"
    if not EFFECT_LOUDNESS[0] <= loudness <= EFFECT_LOUDNESS[1]:
        yield f"{address} is out of line in loudness"


def check_bank(content, name, bank):
    layers = [[decode(content / f"{address}.ogg", 2) for address in bank[layer]] for layer in LAYERS]
    stems = [stem for variants in layers for stem in variants]
    # The worst case: at every sample, each layer plays whichever of its variants pushes furthest.
    extremes = [max(map(abs, map(sum, zip(*(map(pick, zip(*variants)) for variants in layers))))) for pick in (max, min)]
    total = decibels_of(max(extremes))
    join = decibels_of(max(abs(before[side - 2] - after[side])
                           for variants in layers for before in variants for after in variants for side in (0, 1)))
    levels = " ".join(f"{decibels_of(loudness_of(variants[0], 2, audio_stem.LOUDNESS_WINDOW)):6.1f}"
                      for variants in layers)
    print(f"{name:14} {len(stems[0]) // 2} frames  worst sum {total:5.1f}  worst join {join:5.1f}  layers {levels}")
    if len(set(map(len, stems))) != 1:
        yield f"the stems of {name} differ in length"
    if total > GUARD_CEILING:
        yield f"the stems of {name} can add up to more than the peak guard lets through"
    if join > JOIN_CEILING:
        yield f"a join between stems of {name} clicks"


def faults_in(content):
    sounds = json.loads((content / "audio/sounds.json").read_text())
    for slot in sounds["effects"].values():
        for address in slot["variants"]:
            yield from check_effect(content, address, 1)
    for address in sounds["flagClips"]:
        yield from check_effect(content, address, 2)
    for name, bank in json.loads((content / "audio/suite.json").read_text())["banks"].items():
        yield from check_bank(content, name, bank)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the content folder")
    sys.exit("\n".join(faults_in(parser.parse_args().content)) or None)
