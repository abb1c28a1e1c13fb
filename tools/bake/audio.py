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

RECIPE_TOOLS = [str(audio_tools.SOUND_FONT),
                *(Path(module.__file__) for module in (audio_tools, audio_notation, audio_recipe))]
STEM_TOOLS = [*RECIPE_TOOLS, Path(audio_stem.__file__)]
EFFECT_QUALITY = 6
MUSIC_QUALITY = 3
FLAG_MASTER = audio_stem.Master(loudness=-18, ceiling=0.7, fade=0.5)
# An Ogg page's header is 27 bytes, its granule position (a stream's frames) the 8 from byte 6; the first page holds
# only the identification header, its channels at byte 39 and its rate in the 4 from 40.
OGG_HEADER_SIZE = 27
OGG_PAGE_START = b"OggS\0"
GRANULE_BYTES = slice(6, 14)
CHANNELS_AT = 39
SAMPLE_RATE_BYTES = slice(40, 44)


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


def _format_of(clip):
    """What the game takes of a clip before it reads it, found as the game checks it once it is read: the channels
    and rate of the first page's header, and the position of the last page, which is the clip's length."""
    data = clip.read_bytes()
    last = data.rfind(OGG_PAGE_START, 0, len(data) - OGG_HEADER_SIZE + len(OGG_PAGE_START))
    granule = data[last + GRANULE_BYTES.start:last + GRANULE_BYTES.stop]
    return {"frames": int.from_bytes(granule, "little"), "channels": data[CHANNELS_AT],
            "sampleRate": int.from_bytes(data[SAMPLE_RATE_BYTES], "little")}


def _write_with_formats(baker, path, table, addresses):
    table["formats"] = {address: _format_of(baker.output / f"{address}.ogg") for address in sorted(set(addresses))}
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
