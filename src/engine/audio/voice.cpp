#include "engine/audio/voice.h"

#include "engine/math/scalar.h"

namespace Wexmoral {
namespace {

// 8 ms: no step is heard, and a stop still feels instant.
constexpr int RampFrames = 384;

float CatmullRom(float before, float from, float to, float after, float t) {
    const float cubic = 3 * (from - to) + after - before;
    const float square = 2 * before - 5 * from + 4 * to - after;
    return from + 0.5f * t * (to - before + t * (square + t * cubic));
}

} // namespace

void Voice::Start(ClipFormat clipFormat, int offset, std::optional<std::int64_t> startFrame,
                  const VoiceControls& controls) {
    format = clipFormat;
    start = startFrame;
    begun = false;
    position = offset;
    reportedPosition = offset;
    rampLeft = 0;
    stopping = false;
    Steer(controls);
    busy = true;
}

void Voice::Steer(const VoiceControls& controls) {
    volume = controls.volume;
    pitch = controls.pitch;
    pan = controls.pan;
    loop = controls.loop;
    group = controls.group;
}

// Constant power, with both sides at full volume in the centre.
Voice::Gains Voice::WantedGains() const {
    const float level = volume;
    const float side = pan;
    return {level * std::sqrt(1 - side), level * std::sqrt(1 + side)};
}

void Voice::Mix(std::int64_t blockStart, int frames, float* output) {
    const bool stopped = stopping;
    const bool looping = loop;
    const double step = static_cast<double>(pitch) * format.sampleRate / MixRate;
    const Gains wanted = stopped ? Gains{} : WantedGains();

    if (!begun) {
        const std::int64_t wait = start.value_or(blockStart) - blockStart;
        if (stopped) busy = false;
        if (stopped || wait >= frames) return;
        begun = true;
        gains = targetGains = wanted; // a ramp here would blunt the attack
        if (wait < 0) position -= static_cast<double>(wait) * step;
        if (wait > 0) frames -= static_cast<int>(wait);
        if (wait > 0 && output) output += wait * MixChannels;
    }
    if (wanted != targetGains) {
        targetGains = wanted;
        rampLeft = RampFrames;
    }

    // The same sum moves a heard and an unheard voice, so listening never changes where it is.
    const double end = position + step * frames;
    const std::int16_t* data = samples;
    if (output && data && (rampLeft > 0 || gains != Gains{})) {
        Render(data, step, looping, frames, output);
    } else {
        AdvanceRamp(frames);
    }
    position = looping ? std::fmod(end, format.frames) : std::min<double>(end, format.frames);
    reportedPosition = static_cast<int>(position);
    if (position >= format.frames || (stopped && rampLeft == 0)) busy = false;
}

void Voice::Render(const std::int16_t* data, double step, bool looping, int frames, float* output) {
    for (int frame = 0; frame < frames; ++frame, position += step, output += MixChannels) {
        if (position >= format.frames) {
            if (!looping) return;
            position = std::fmod(position, format.frames);
        }
        AdvanceRamp(1);
        const float left = Interpolate(data, 0, looping);
        const float right = format.channels == 1 ? left : Interpolate(data, 1, looping);
        output[0] += left * gains[0];
        output[1] += right * gains[1];
    }
}

float Voice::Interpolate(const std::int16_t* data, int channel, bool looping) const {
    const auto at = [&](int frame) {
        if (frame < 0 || frame >= format.frames) {
            if (!looping) return 0.0f;
            frame = WrapIndex(frame, format.frames);
        }
        return data[frame * format.channels + channel] / FullScale;
    };
    const int frame = static_cast<int>(position);
    const auto fraction = static_cast<float>(position - frame);
    return fraction == 0 ? at(frame) : CatmullRom(at(frame - 1), at(frame), at(frame + 1), at(frame + 2), fraction);
}

void Voice::AdvanceRamp(int frames) {
    if (frames >= rampLeft) {
        gains = targetGains;
        rampLeft = 0;
        return;
    }
    const float share = static_cast<float>(frames) / static_cast<float>(rampLeft);
    for (int side = 0; side < MixChannels; ++side) gains[side] = LerpUnclamped(gains[side], targetGains[side], share);
    rampLeft -= frames;
}

} // namespace Wexmoral
