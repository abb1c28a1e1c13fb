"""Renders a recipe: a short mono sound built from layers. The notation is in docs/sound.md."""
import math
import random
from array import array

import audio_tools as tools
from audio_notation import key_of
from audio_tools import RATE, Note, frames_of, gain_of

LOUDNESS_WINDOW = 0.1
DEFAULT_LOUDNESS = -13
CEILING = 0.82

# Gain over a layer's length, from 0 to 1.
SHAPES = {
    "hit": lambda t: math.exp(-4.5 * t) * (1 - t ** 3),
    "fall": lambda t: (1 - t) ** 1.3,
    "hold": lambda t: min(1, 5 * (1 - t)),
    "swell": lambda t: (0.08 + 0.92 * t * t) * min(1, 25 * (1 - t)),
    "arch": lambda t: math.sin(math.pi * t ** 0.7) ** 2,
}
WAVES = ("sine", "triangle", "square", "sawtooth")

_ATTACK_FRAMES = 16
_CLOSING_FADE = 0.004
_VARIANT_DETUNE = 0.6
_VARIANT_DECIBELS = 1.5


def variant_pitches(recipe):
    return [float(word) for word in recipe.get("variants", "0").split()]


def _swept_noise(seconds, first_hz, last_hz, resonance, dice):
    """White noise through a gliding state-variable band-pass, which SoX has no effect for."""
    frames = frames_of(seconds)
    signal, band_state, low_state = array("f"), 0, 0
    for frame in range(frames):
        tuning = math.tan(math.pi * first_hz * (last_hz / first_hz) ** (frame / frames) / RATE)
        band = (band_state + tuning * (dice.random() - 0.5 - low_state)) / (1 + tuning * (tuning + 1 / resonance))
        band_state = 2 * band - band_state
        low_state += 2 * tuning * band
        signal.append(band)
    return signal


def _sampled(preset, keys, seconds, ratio, scratch):
    """Notes of the sound font, spread evenly over the first half of the time, or together where joined by +."""
    length = seconds * ratio
    notes = [Note(index * length / 2 / len(keys), length, int(name) if name.isdigit() else key_of(name), 120)
             for index, chord in enumerate(keys) for name in chord.split("+")]
    take = tools.perform([tools.parse_preset(preset)], notes, length, scratch)
    mono = array("f", map(sum, zip(take[::2], take[1::2])))
    onset_level = 0.02 * tools.peak_of(mono)
    onset = next((frame for frame, sample in enumerate(mono) if abs(sample) > onset_level), 0)
    return tools.process(tools.normalised(mono[onset:], tools.WORKING_PEAK), 1, f"speed {ratio:.5f} rate {RATE}")


def _source(words, seconds, ratio, dice, scratch):
    kind, *arguments = words
    if kind == "font":
        return _sampled(arguments[0], arguments[1:], seconds, ratio, scratch)
    first_hz, last_hz = (float(word) * ratio for word in arguments[:2])
    if kind == "noise":
        return _swept_noise(seconds, first_hz, last_hz, float(arguments[2]), dice)
    if kind in WAVES:
        return tools.oscillator(kind, seconds, first_hz, last_hz)
    raise ValueError(f"unknown source {kind}")


def _layer(line, semitones, spread, dice, scratch):
    """One line of a recipe, as (start in frames, signal, gain)."""
    description, _, effects = line.partition("|")
    start, seconds, decibels, shape, *words = description.split()
    semitones += spread * dice.uniform(-_VARIANT_DETUNE, _VARIANT_DETUNE)
    signal = _source(words, float(seconds), 2 ** (semitones / 12), dice, scratch)
    if effects:
        signal = tools.process(tools.normalised(signal, tools.WORKING_PEAK), 1, effects)
    envelope, frames = SHAPES[shape], len(signal)
    signal = [x * envelope(frame / frames) * min(1, frame / _ATTACK_FRAMES) for frame, x in enumerate(signal)]
    gain = gain_of(float(decibels) + spread * dice.uniform(-_VARIANT_DECIBELS, _VARIANT_DECIBELS))
    return frames_of(float(start)), tools.normalised(signal, 1), gain


def render(name, recipe, variant, scratch):
    """Variant 0 is the recipe as written; the others have fresh noise, and each layer is nudged in pitch and level."""
    dice = random.Random(f"{name} {variant}")
    spread = float(recipe.get("spread", 1)) if variant else 0
    pitch = variant_pitches(recipe)[variant]
    layers = [_layer(line, pitch, spread, dice, scratch) for line in recipe["layers"].strip().splitlines()]
    tail = float(recipe.get("tail", 0))
    sound = tools.silence(max(start + len(signal) for start, signal, _ in layers) + frames_of(tail))
    for start, signal, gain in layers:
        tools.mix_into(sound, signal, start, gain)
    room = "reverb 45 45 55 0 6 -5 channels 1" if tail else ""
    fade = f"fade h 0 {len(sound)}s {tail or _CLOSING_FADE}"
    sound = tools.process(tools.normalised(sound, tools.WORKING_PEAK), 1, f"highpass 30 {room} {fade}")
    return _at_loudness(sound, gain_of(float(recipe.get("loudness", DEFAULT_LOUDNESS))))


def _at_loudness(sound, target):
    """The limiter takes away some of each gain, so the target is approached in a few steps."""
    gain, result = 1, sound
    for _ in range(3):
        gain *= target / tools.loudness_of(result, 1, LOUDNESS_WINDOW)
        result = tools.limited(sound, gain, CEILING)
    return result
