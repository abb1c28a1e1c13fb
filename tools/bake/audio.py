"""Sound effects, flag cues and music, with the two files that tell the game about them. See docs/sound.md."""
import json
from array import array
from functools import partial
from pathlib import Path

import audio_notation
import audio_recipe
import audio_stem
import audio_suite
import audio_tools
from audio_suite import SOURCES
from baker import BakeError
from ogg_format import format_of

RECIPE_TOOLS = [str(audio_tools.SOUND_FONT),
                *(Path(module.__file__) for module in (audio_tools, audio_notation, audio_recipe))]
STEM_TOOLS = [*RECIPE_TOOLS, Path(audio_stem.__file__)]
EFFECT_QUALITY = 6
MUSIC_QUALITY = 3
FLAG_MASTER = audio_stem.Master(loudness=-18, ceiling=0.7, fade=0.5)


def _make_clip(baker, address, inputs, render, channels, quality):
    def produce(scratch):
        try:
            return audio_tools.encode(render(scratch), channels, quality)
        except (IndexError, KeyError, ValueError) as error:
            raise BakeError(f"{address}: {error!r}") from None

    baker.make(f"{address}.ogg", [*inputs, quality], produce)


def _make_stem(baker, address, stem):
    def drum_sound(name, recipe):
        return array("f", baker.cached([*RECIPE_TOOLS, "drum", name, recipe],
                                       lambda scratch: audio_recipe.render(name, recipe, 0, scratch).tobytes()))

    _make_clip(baker, address, [*STEM_TOOLS, stem], partial(audio_stem.render, stem, drum_sound), 2, MUSIC_QUALITY)


def _bake_effects(baker):
    slots = {}
    for source in sorted((SOURCES / "effects").glob("*.ini")):
        for name, recipe in audio_tools.read_sections(source).items():
            addresses = [f"audio/effects/{name}_{index}" for index in range(len(audio_recipe.variant_pitches(recipe)))]
            for variant, address in enumerate(addresses):
                _make_clip(baker, address, [*RECIPE_TOOLS, name, recipe, variant],
                           partial(audio_recipe.render, name, recipe, variant), 1, EFFECT_QUALITY)
            slots[name] = {"clip": addresses[0], "variants": addresses}
    return slots


def _bake_flags(baker, band):
    addresses = []
    for code, parts in audio_tools.read_sections(SOURCES / "flags.ini").items():
        addresses.append(f"audio/flags/{code}")
        try:
            stem = band.stem(parts.pop("tempo"), parts.pop("key"), parts.pop("chords"), parts, FLAG_MASTER)
        except (KeyError, ValueError) as error:
            raise BakeError(f"{addresses[-1]}: {error!r}") from None
        _make_stem(baker, addresses[-1], stem)
    return addresses


def _write_with_formats(baker, path, table, addresses):
    table["formats"] = {address: format_of((baker.output / f"{address}.ogg").read_bytes())
                        for address in sorted(set(addresses))}
    baker.write(path, json.dumps(table))


def bake(baker):
    band = audio_suite.Band()
    sounds = {"effects": _bake_effects(baker), "flagClips": _bake_flags(baker, band)}
    suite, stems = audio_suite.compose(band)
    for address, stem in stems.items():
        _make_stem(baker, address, stem)
    # Each names its clips' formats, which can only be had once the clips are made.
    effects = [address for slot in sounds["effects"].values() for address in slot["variants"]]
    baker.when_done(lambda: _write_with_formats(baker, "audio/sounds.json", sounds, [*effects, *sounds["flagClips"]]))
    baker.when_done(lambda: _write_with_formats(baker, "audio/suite.json", suite, stems))
