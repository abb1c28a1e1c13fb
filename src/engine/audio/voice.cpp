/*
 * Plays one clip into the mix, resampling it by cubic interpolation and ramping its gains. Start
 * sets up the plain fields and marks the voice busy last; after that the main thread reaches it
 * only through atomics. For each block, Mix works out the step and the wanted gains, waits for or
 * catches up with the start frame, and renders or merely advances. It then sets the position from
 * one sum, releases the stream's spent frames and falls idle at the clip's end or after a stop's
 * fade.
 */
#include "engine/audio/voice.h"

#include "engine/audio/clip_stream.h"
#include "engine/math/scalar.h"

namespace Wexmoral {
namespace {

// 8 ms: no step is heard, and a stop still feels instant.
constexpr int RampFrames = 384;
/// The frames before the one that plays that interpolation may still read.
constexpr int HistoryFrames = 1;

// Gives `from` at t = 0 and `to` at t = 1. The curve may overshoot its inputs: 0, 1, 1, 0 gives
// 1.125 halfway.
float CatmullRom(float before, float from, float to, float after, float t) {
    const float cubic = 3 * (from - to) + after - before;
    const float square = 2 * before - 5 * from + 4 * to - after;
    return from + 0.5f * t * (to - before + t * (square + t * cubic));
}

} // namespace

void Voice::Start(ClipFormat clipFormat, int offset, std::optional<std::int64_t> startFrame,
                  const VoiceControls& controls, ClipStream* clipStream) {
    format = clipFormat;
    stream = clipStream;
    laps = 0;
    start = startFrame;
    begun = false;
    position = offset;
    reportedPosition = offset;
    rampLeft = 0;
    stopping = false;
    Steer(controls);
    // Last, since the mixer skips a voice that is not busy and so never sees one half set up.
    busy = true;
}

void Voice::Steer(const VoiceControls& controls) {
    volume = controls.volume;
    pitch = controls.pitch;
    pan = controls.pan;
    loop = controls.loop;
    group = controls.group;
    // Before the mixer sees it, so that the next lap is decoded in time.
    if (stream) stream->SetLooping(controls.loop);
}

// Constant power, with both sides at full volume in the centre.
Voice::Gains Voice::WantedGains() const {
    const float level = volume;
    const float side = pan;
    // Pan runs from -1 to 1, beyond which a root would be of a negative number. At -1 the left
    // gain is level * 1.414 and the right 0.
    return {level * std::sqrt(1 - side), level * std::sqrt(1 + side)};
}

void Voice::Mix(std::int64_t blockStart, int frames, float* output) {
    const bool stopped = stopping;
    const bool looping = loop;
    // Clip frames per output frame: a clip at half of MixRate, at pitch 1, moves by 0.5.
    const double step = static_cast<double>(pitch) * format.sampleRate / MixRate;
    const Gains wanted = stopped ? Gains{} : WantedGains();

    if (!begun) {
        // With a block of 512 frames at 900, a start at 1000 leaves the first 100 untouched and
        // plays 412; a start at 850 skips 50 steps into the clip.
        const std::int64_t wait = start.value_or(blockStart) - blockStart;
        // A voice stopped before it was heard needs no fade.
        if (stopped) busy = false;
        if (stopped || wait >= frames) return;
        begun = true;
        gains = targetGains = wanted; // a ramp here would blunt the attack
        if (wait < 0) position -= static_cast<double>(wait) * step;
        if (wait > 0) frames -= static_cast<int>(wait);
        if (wait > 0 && output) output += wait * MixChannels;
    }
    if (wanted != targetGains) {
        // A change during a ramp starts a full new one from the gains reached so far.
        targetGains = wanted;
        rampLeft = RampFrames;
    }

    // The same sum moves a heard and an unheard voice, so listening never changes where it is.
    const double end = position + step * frames;
    Reading reading{.data = samples, .looping = looping};
    if (stream) {
        reading.decodedEnd = stream->DecodedEnd();
        reading.silentFrom = stream->SilentFrom();
    }
    if (output && (reading.data || stream) && (rampLeft > 0 || gains != Gains{})) {
        Render(reading, step, frames, output);
    } else {
        AdvanceRamp(frames);
    }
    // In a clip of 1000 frames, an end at 2500 adds 2 laps and leaves the position at 500.
    if (looping && end >= format.frames) laps += static_cast<std::int64_t>(end / format.frames);
    position = looping ? std::fmod(end, format.frames) : std::min<double>(end, format.frames);
    reportedPosition = static_cast<int>(position);
    if (stream) {
        if (reading.lacked) stream->NoteUnderrun();
        // One frame is held back, because interpolation also reads the frame before the current
        // one.
        stream->Release(laps * format.frames + static_cast<std::int64_t>(position) - HistoryFrames);
    }
    if (position >= format.frames || (stopped && rampLeft == 0)) busy = false;
}

void Voice::Render(Reading& reading, double step, int frames, float* output) {
    const std::int64_t lapsBefore = laps;
    for (int frame = 0; frame < frames; ++frame, position += step, output += MixChannels) {
        if (position >= format.frames) {
            if (!reading.looping) break;
            position = std::fmod(position, format.frames);
            ++laps;
        }
        AdvanceRamp(1);
        // A missing frame counts as an underrun only before the point where the stream falls
        // silent.
        if (stream && !FrameAt(reading, static_cast<int>(position)) &&
            laps * format.frames + static_cast<std::int64_t>(position) < reading.silentFrom) {
            reading.lacked = true;
        }
        const float left = Interpolate(reading, 0);
        const float right = format.channels == 1 ? left : Interpolate(reading, 1);
        output[0] += left * gains[0];
        output[1] += right * gains[1];
    }
    laps = lapsBefore; // the block's sum says where it ends
}

const std::int16_t* Voice::FrameAt(const Reading& reading, int frame) const {
    if ((frame < 0 || frame >= format.frames) && !reading.looping) return nullptr;
    // A stream numbers its frames on through the laps: frame 5 of lap 2 in a clip of 1000 is 2005,
    // and frame -1 there is 1999, the end of the lap before.
    if (stream) return stream->FrameAt(laps * format.frames + frame, reading.decodedEnd);
    return reading.data + static_cast<std::ptrdiff_t>(WrapIndex(frame, format.frames)) * format.channels;
}

float Voice::Interpolate(const Reading& reading, int channel) const {
    const auto at = [&](int frame) {
        const std::int16_t* samplesOfFrame = FrameAt(reading, frame);
        return samplesOfFrame ? samplesOfFrame[channel] / FullScale : 0.0f;
    };
    const int frame = static_cast<int>(position);
    const auto fraction = static_cast<float>(position - frame);
    // On a whole frame the sample is taken as it is, with one read instead of four.
    return fraction == 0 ? at(frame) : CatmullRom(at(frame - 1), at(frame), at(frame + 1), at(frame + 2), fraction);
}

void Voice::AdvanceRamp(int frames) {
    // Also takes the case of no ramp, which would divide by zero below.
    if (frames >= rampLeft) {
        gains = targetGains;
        rampLeft = 0;
        return;
    }
    // The share is of what remains, which keeps the ramp straight however it is cut up: from 0 to
    // 1 over 384 frames, 96 frames give 0.25, and the next 96 a third of the remaining 0.75, so
    // 0.5.
    const float share = static_cast<float>(frames) / static_cast<float>(rampLeft);
    for (int side = 0; side < MixChannels; ++side) gains[side] = LerpUnclamped(gains[side], targetGains[side], share);
    rampLeft -= frames;
}

} // namespace Wexmoral
