"""Reads the notation of scores (docs/sound.md) into notes. Times are in steps: sixteenth notes."""
import re
from collections import namedtuple

from audio_tools import Note

STEPS_PER_BAR = 16
STEPS_PER_BEAT = 4

Chord = namedtuple("Chord", "root tones")

_LETTERS = dict(C=0, D=2, E=4, F=5, G=7, A=9, B=11)
_ACCIDENTALS = {"": 0, "#": 1, "b": -1}
_QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11)}
_MODES = dict(minor=(0, 2, 3, 5, 7, 8, 10), dorian=(0, 2, 3, 5, 7, 9, 10), phrygian=(0, 1, 3, 5, 7, 8, 10))
# A degree outside the triad takes the first of its two sizes that lies in the key.
_PASSING_DEGREES = {2: (2, 1), 4: (5, 6), 6: (9, 8), 7: (10, 11)}
_DRUM_STROKES = {"X": 1, "x": 0.7, "o": 0.35, ".": 0}
_ACCENT, _ON_BEAT, _OFF_BEAT = 122, 108, 98


def _split_pitch_class(name):
    match = re.fullmatch(r"([A-G])([#b]?)(.*)", name)
    if not match:
        raise ValueError(f"{name} is not a note or chord")
    return _LETTERS[match[1]] + _ACCIDENTALS[match[2]], match[3]


def key_of(name):
    """The MIDI key of a name such as F#4; C4 is 60."""
    pitch_class, octave = _split_pitch_class(name)
    return pitch_class + 12 * (int(octave) + 1)


def parse_chords(text):
    return [Chord(root, _QUALITIES[quality]) for root, quality in map(_split_pitch_class, text.split())]


def parse_scale(text):
    """The pitch classes of a key such as "E minor"."""
    tonic, mode = text.split()
    return [(_split_pitch_class(tonic)[0] + interval) % 12 for interval in _MODES[mode]]


def _at_or_above(lowest, pitch_class):
    return lowest + (pitch_class - lowest) % 12


def _keys(name, chord, scale, lowest):
    if name == "r":
        return []
    if name == "x":
        return [_at_or_above(lowest, chord.root + tone) for tone in chord.tones]
    if not name.isdigit():
        return [key_of(name)]
    octave, index = divmod(int(name) - 1, 7)
    if sizes := _PASSING_DEGREES.get(index + 1):
        interval = next((size for size in sizes if (chord.root + size) % 12 in scale), sizes[0])
    else:
        interval = chord.tones[index // 2]
    return [_at_or_above(lowest, chord.root) + 12 * octave + interval]


def _bars(text, count):
    """The bars of a part, repeated up to `count`."""
    bars = text.split("|")
    if count % len(bars):
        raise ValueError(f"{len(bars)} bars do not fill {count}")
    return enumerate(bars * (count // len(bars)))


def _check_bar(bar, steps):
    if steps != STEPS_PER_BAR:
        raise ValueError(f'the bar "{bar.strip()}" has {steps} steps, not {STEPS_PER_BAR}')


def parse_notes(text, chords, scale, lowest):
    """A pitched part over one chord a bar. Chords and their roots are voiced upwards from the key `lowest`."""
    notes, length = [], 1
    for number, bar in _bars(text, len(chords)):
        step = 0
        for word in bar.split():
            names, _, given_length = word.rstrip("!").partition(":")
            length = int(given_length or length)
            velocity = _ACCENT if word.endswith("!") else _OFF_BEAT if step % STEPS_PER_BEAT else _ON_BEAT
            notes += [Note(number * STEPS_PER_BAR + step, length, key, velocity)
                      for name in names.split("+") for key in _keys(name, chords[number], scale, lowest)]
            step += length
        _check_bar(bar, step)
    return notes


def parse_strokes(text, bar_count):
    """A drum part, as (step, gain) pairs."""
    strokes = []
    for number, bar in _bars(text, bar_count):
        gains = [_DRUM_STROKES[mark] for mark in "".join(bar.split())]
        _check_bar(bar, len(gains))
        strokes += [(number * STEPS_PER_BAR + step, gain) for step, gain in enumerate(gains) if gain]
    return strokes
