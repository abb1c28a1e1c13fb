#include "engine/audio/audio_clip.h"

#include "engine/audio/audio.h"
#include "engine/audio/clip_loader.h"
#include "engine/audio/sound_files.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "engine/scene/clock.h"

namespace Wexmoral {

AudioClip::AudioClip(std::string clipName, ClipFormat clipFormat, Decoder clipDecoder)
    : name(std::move(clipName)), format(clipFormat), decoder(std::move(clipDecoder)) {
    if (format.frames > 0 && (format.channels < 1 || format.channels > 2 || format.sampleRate <= 0)) {
        throw std::invalid_argument("A clip is mono or stereo and has a sample rate.");
    }
}

AudioClipPtr AudioClip::Find(std::string_view address) {
    return Content::Get().Cached<AudioClip>(address, [&] {
        const std::string file = ToUtf8(Content::Get().PathOf(std::string(address) + ".ogg"));
        const VorbisFileFormat read = ReadVorbisFormat(file);
        if (!read.fault.empty()) Log::Warning("[Audio] The sound '{}' cannot be played: {}.", address, read.fault);
        return std::make_shared<AudioClip>(std::string(address), read.format, [file] { return DecodeVorbis(file); });
    });
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate) {
    const ClipFormat format{static_cast<int>(samples.size()) / std::max(channels, 1), channels, sampleRate};
    return std::make_shared<AudioClip>(std::move(name), format, [kept = std::move(samples)] { return kept; });
}

ClipState AudioClip::State() const {
    if (format.frames <= 0) return ClipState::Failed;
    if (!samples) return ClipState::Unloaded;
    return Clock::Get().isVirtual ? ClipState::Loaded : samples->State();
}

ClipState AudioClip::Load() {
    if (State() == ClipState::Unloaded) {
        AudioMemory::Charge charge;
        if (Audio::Exists()) charge = {Audio::Get().Memory(), AudioMemory::Kind::Decoded};
        samples = std::make_shared<ClipSamples>(name, format, decoder, std::move(charge));
        if (!Clock::Get().isVirtual) Audio::Get().Loader().Queue(samples);
    }
    return State();
}

} // namespace Wexmoral
