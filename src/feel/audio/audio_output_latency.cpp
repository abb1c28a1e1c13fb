/*
 * Asks the audio device for a short output buffer at startup and logs what came of it.
 * PrepareBeforePlayback lets one attempt through per launch and turns an exception into a warning,
 * so sound setup goes on either way. ResetStaticState rearms that attempt.
 */
#include "feel/audio/audio_output_latency.h"

#include "engine/audio/audio.h"

namespace Wexmoral::TwoD::AudioOutputLatency2D {
namespace {

// Set by the first attempt, whether or not it succeeds.
bool attempted = false;

std::string_view Flag(bool value) {
    return value ? "True" : "False";
}

void RequestShortBuffer() {
    Audio& audio = Audio::Get();
    // Copied as a number before the request, so the report can still give the old size beside the
    // new one.
    const int previous = audio.Configuration().bufferFrames;
    const bool resetRequested = previous > BufferFrames;
    // A buffer of 256 frames is left alone and counts as accepted; one of 1024 leads to a request
    // for 512.
    const bool accepted = !resetRequested || audio.RequestBufferFrames(BufferFrames);

    const AudioConfiguration& actual = audio.Configuration();
    // Without a device the request is only kept for one that comes later: a line of granted figures would read as if
    // the silent game had a device that took it.
    if (!audio.HasDevice()) {
        Log::Info(
            "[AudioOutputLatency] No sound device, so no buffer to shorten; a device that comes later is asked for {} "
            "frames.",
            actual.bufferFrames);
        return;
    }
    const std::string report = fmt::format(
        "[AudioOutputLatency] Startup output: previous={}, budget={}, actual={}x{} frames, sampleRate={}, "
        "resetRequested={}, accepted={}. Device/transport latency is additional.",
        previous, BufferFrames, actual.bufferFrames, actual.bufferCount, actual.sampleRate, Flag(resetRequested),
        Flag(accepted));
    if (accepted) {
        Log::Info("{}", report);
    } else {
        Log::Warning("{} Keeping the platform's available output configuration.", report);
    }
}

} // namespace

void PrepareBeforePlayback() {
    // The flag is set before the try block, so a request that throws is not repeated.
    if (std::exchange(attempted, true)) return;
    try {
        RequestShortBuffer();
    } catch (const std::exception& error) {
        Log::Warning(
            "[AudioOutputLatency] Could not request a lower startup buffer; continuing with the platform output. {}",
            error.what());
    }
}

void ResetStaticState() {
    attempted = false;
}

} // namespace Wexmoral::TwoD::AudioOutputLatency2D
