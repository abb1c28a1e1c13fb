"""Renders a stem: some bars of pitched parts and drums, mixed to stereo at a set loudness."""
from collections import namedtuple

import audio_notation as notation
import audio_tools as tools
from audio_tools import Note, frames_of, gain_of

LOUDNESS_WINDOW = 0.4

# Loudness in decibels; ceiling as a linear peak; the closing fade in seconds.
Master = namedtuple("Master", "loudness ceiling fade")
# `parts` holds (instrument, notes as text) and `drums` (drum name, its recipe, strokes as text).
Stem = namedtuple("Stem", "tempo key chords parts drums master")

_PART_LOUDNESS = 0.05
_OPENING_FADE = 0.003
_PUMP_POINTS = 24


def step_seconds(stem):
    return 60 / stem.tempo / notation.STEPS_PER_BEAT


def _steps(stem):
    return len(stem.chords.split()) * notation.STEPS_PER_BAR


def _pump(depth, stem):
    """Expression that ducks on every beat and swells back, making room for the kick."""
    beat_seconds = notation.STEPS_PER_BEAT * step_seconds(stem)
    phases = [point / _PUMP_POINTS for point in range(_PUMP_POINTS)]
    return [((beat + phase) * beat_seconds, round(127 * (1 - depth * max(0, 1 - phase / 0.6) ** 2)))
            for beat in range(_steps(stem) // notation.STEPS_PER_BEAT) for phase in phases]


def _play(instrument, text, stem, scratch):
    step, gate = step_seconds(stem), float(instrument.get("gate", 0.9))
    seconds = _steps(stem) * step
    written = notation.parse_notes(text, notation.parse_chords(stem.chords), notation.parse_scale(stem.key),
                                   notation.key_of(instrument.get("lowest", "C4")))
    notes = [Note(note.start * step, note.length * step * gate, note.key, note.velocity) for note in written]
    presets = [tools.parse_preset(preset) for preset in instrument["presets"].split(",")]
    expression = _pump(float(instrument["pump"]), stem) if "pump" in instrument else ()
    take = tools.perform(presets, notes, seconds, scratch, expression)
    effects = instrument.get("effects", "").format(echo=f"{3000 * step:.2f}", echo2=f"{6000 * step:.2f}")
    return tools.process(take, 2, f"norm {tools.decibels_of(tools.WORKING_PEAK):.1f} {effects}")


def _drum_kit(stem, drum_sound):
    step = step_seconds(stem)
    frames = frames_of(_steps(stem) * step)
    kit = tools.silence(2 * frames)
    sides = tools.silence(frames), tools.silence(frames)
    for name, recipe, text in stem.drums:
        sound, pan = drum_sound(name, recipe), float(recipe.get("pan", 0))
        # A riser ends on the step after its mark, whatever the tempo.
        offset = frames_of(step) - len(sound) if recipe.get("riser") == "yes" else 0
        for at, gain in notation.parse_strokes(text, len(stem.chords.split())):
            start = frames_of(at * step) + offset
            for side, balance in zip(sides, (1 - pan, 1 + pan)):
                tools.mix_into(side, sound[max(0, -start):], max(0, start), tools.WORKING_PEAK * gain * balance)
    kit[::2], kit[1::2] = sides
    return kit


def render(stem, drum_sound, scratch):
    """`drum_sound(name, recipe)` gives a drum's mono signal. A stem without parts is silence."""
    mix = tools.silence(2 * frames_of(_steps(stem) * step_seconds(stem)))
    takes = [(_play(instrument, text, stem, scratch), float(instrument.get("level", 0)))
             for instrument, text in stem.parts]
    if stem.drums:
        takes.append((_drum_kit(stem, drum_sound), 0))
    if not takes:
        return mix
    for take, level in takes:
        tools.mix_into(mix, take, 0, _PART_LOUDNESS * gain_of(level) / tools.loudness_of(take, 2, LOUDNESS_WINDOW))
    mix = tools.process(mix, 2, f"highpass 28 fade h {_OPENING_FADE} -0 {stem.master.fade}")
    gain = gain_of(stem.master.loudness) / tools.loudness_of(mix, 2, LOUDNESS_WINDOW)
    return tools.limited(mix, gain, stem.master.ceiling)
