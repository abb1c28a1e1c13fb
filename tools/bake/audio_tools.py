"""FluidSynth and SoX, and the measures of a signal. A signal is an array of floats, interleaved when stereo."""
import configparser
import math
import os
import struct
import tempfile
from array import array
from collections import namedtuple
from pathlib import Path

from baker import BakeError, run

RATE = 48000
SOUND_FONT = Path(os.environ.get("QUENBRISK_SOUND_FONT", "/usr/share/sounds/sf2/FluidR3_GM.sf2"))
# SoX clips at full scale between effects, so a signal enters them at this peak.
WORKING_PEAK = 0.25
PERCUSSION_BANK = 128

_PERCUSSION_CHANNEL = 9
_TICKS_PER_SECOND = 9600
_EAR_WEIGHTING = "vol 0.5 highpass 45 treble 4 1500"

Preset = namedtuple("Preset", "bank program transpose volume pan")
Note = namedtuple("Note", "start length key velocity")


def read_sections(source):
    """An INI file as {section: {key: text}}, in the file's order."""
    parser = configparser.ConfigParser(inline_comment_prefixes=(";",), interpolation=None, delimiters=("=",))
    parser.optionxform = str
    try:
        parser.read_string(source.read_text(encoding="utf-8"), str(source))
    except (OSError, configparser.Error) as error:
        raise BakeError(str(error)) from None
    return {name: dict(parser[name]) for name in parser.sections()}


def parse_preset(text):
    """Reads "[BANK:]PROGRAM [TRANSPOSE [VOLUME [PAN]]]"."""
    name, *given = text.split()
    bank, _, program = name.rpartition(":")
    return Preset(int(bank or 0), int(program), *map(int, given), *(0, 100, 0)[len(given):])


def frames_of(seconds):
    return round(seconds * RATE)


def gain_of(decibels):
    return 10 ** (decibels / 20)


def decibels_of(gain):
    return 20 * math.log10(max(gain, 1e-9))


def peak_of(signal):
    return max(max(signal), -min(signal))


def scaled(signal, gain):
    return array("f", [sample * gain for sample in signal])


def normalised(signal, peak):
    if not any(signal):
        raise ValueError("it makes no sound")
    return scaled(signal, peak / peak_of(signal))


def limited(signal, gain, ceiling):
    """Applies a gain, and rounds off whatever then comes near the ceiling."""
    knee = 0.6 * ceiling
    room = ceiling - knee
    linear = knee / gain
    return array("f", [
        x * gain if -linear < x < linear else math.copysign(knee + room * math.tanh((abs(x) * gain - knee) / room), x)
        for x in signal])


def mix_into(track, signal, start, gain):
    """Adds a signal to a track from a sample on; what does not fit is dropped."""
    span = slice(start, start + len(signal))
    track[span] = array("f", [old + new * gain for old, new in zip(track[span], signal)])


def silence(samples):
    return array("f", bytes(4 * samples))


def _raw(channels):
    return "-t", "f32", "-r", RATE, "-c", channels


def _sox(source, output_format, effects=()):
    """The bytes that SoX makes of a source, given as its arguments."""
    with tempfile.NamedTemporaryFile() as output:
        # -R fixes SoX's random numbers, the Ogg stream's serial number among them; -D turns dither off.
        run("sox", "-R", "-D", "-V1", *source, *output_format, output.name, *effects)
        return Path(output.name).read_bytes()


def _convert(signal, channels, output_format, effects=()):
    # Files rather than pipes: Python feeds a pipe a few kilobytes at a time, which is slow.
    with tempfile.NamedTemporaryFile() as source:
        signal.tofile(source)
        source.flush()
        return _sox((*_raw(channels), source.name), output_format, effects)


def process(signal, channels, effects):
    """Runs a signal through a chain of SoX effects."""
    return array("f", _convert(signal, channels, _raw(channels), effects.split()))


def oscillator(wave, seconds, first_hz, last_hz):
    """A mono tone that glides exponentially. It is oversampled, since SoX's waves are not band-limited."""
    low, high = sorted((first_hz, last_hz))
    effects = ["synth", seconds, wave, f"{low:.2f}" if low == high else f"{low:.2f}/{high:.2f}", "vol", WORKING_PEAK]
    signal = array("f", _sox(("-r", 4 * RATE, "-n"), _raw(1), effects))
    # A falling sweep makes SoX's phase negative, which flattens every wave but the sine: reverse a rising one.
    return signal[::-1] if first_hz > last_hz else signal


def encode(signal, channels, quality):
    return _convert(signal, channels, ("-t", "vorbis", "-C", quality, "--comment", ""))


def decode(path, channels):
    return array("f", _sox((path,), _raw(channels)))


def loudness_of(signal, channels, window_seconds):
    """The RMS level of the loudest window, weighted roughly as the ear does."""
    weighted = process(signal, channels, _EAR_WEIGHTING)
    hops = 4
    hop = frames_of(window_seconds / hops) * channels
    norms = [math.hypot(*weighted[start:start + hop]) for start in range(0, len(weighted), hop)]
    return 2 * max(math.hypot(*norms[first:first + hops]) for first in range(len(norms))) / math.sqrt(hops * hop)


def _variable_length(value):
    groups = [value & 0x7F]
    while value := value >> 7:
        groups.append(value & 0x7F | 0x80)
    return bytes(reversed(groups))


def _midi_file(events, seconds):
    track, previous = bytearray(), 0
    for time, message in sorted(events, key=lambda event: event[0]) + [(seconds, (0xFF, 0x2F, 0))]:
        tick = max(previous, round(time * _TICKS_PER_SECOND))
        track += _variable_length(tick - previous) + bytes(message)
        previous = tick
    # A file that names no tempo has two beats a second.
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, _TICKS_PER_SECOND // 2, b"MTrk", len(track)) + track


def perform(presets, notes, seconds, scratch, expression=()):
    """Plays notes on all the presets at once: dry, stereo and `seconds` long. `expression` is (time, 0..127) pairs."""
    if not SOUND_FONT.is_file():
        raise BakeError(f"{SOUND_FONT} is missing; run scripts/install-packages or set QUENBRISK_SOUND_FONT")
    events = []
    for channel, preset in enumerate(presets):
        if preset.bank == PERCUSSION_BANK:
            channel = _PERCUSSION_CHANNEL
        else:
            events.append((0, (0xB0 | channel, 0, preset.bank)))
        events += [(0, (0xC0 | channel, preset.program)), (0, (0xB0 | channel, 7, preset.volume)),
                   (0, (0xB0 | channel, 10, 64 + preset.pan))]
        events += [(time, (0xB0 | channel, 11, value)) for time, value in expression]
        for note in notes:
            key = note.key + preset.transpose
            events += [(note.start, (0x90 | channel, key, note.velocity)),
                       (note.start + note.length, (0x80 | channel, key, 0))]
    score, take = scratch / "take.mid", scratch / "take.raw"
    score.write_bytes(_midi_file(events, seconds))
    run("fluidsynth", "-niq", "-f", os.devnull, "-R0", "-C0", "-g", 0.3, "-r", RATE, "-T", "raw", "-O", "float",
        "-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0", "-F", take, SOUND_FONT, score)
    samples = 2 * frames_of(seconds)
    return (array("f", take.read_bytes()) + silence(samples))[:samples]
