#include "engine/audio/audio_clip.h"

#include "engine/audio/audio.h"
#include "engine/audio/clip_loader.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/sound_files.h"
#include "engine/audio/vorbis_decoder.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "engine/scene/clock.h"

namespace Wexmoral {
namespace {

/// An error's sentence as a clause of a longer message: "The file is damaged." as "the file is damaged".
std::string AsClause(std::string_view sentence) {
    std::string clause(sentence.substr(0, sentence.find_last_not_of('.') + 1));
    // Not a name's capital, as in "OGG".
    if (clause.size() > 1 && clause[1] == ToLower(clause[1])) clause[0] = ToLower(clause[0]);
    return clause;
}

/// Decodes the compressed bytes that it keeps.
class HeldVorbisStream final : public StreamSource {
public:
    explicit HeldVorbisStream(std::shared_ptr<const std::string> compressed)
        : bytes(std::move(compressed)), stream(*bytes) {}

    void Seek(int frame) override { stream.Seek(frame); }
    int Read(std::span<std::int16_t> output) override { return stream.Read(output); }
    std::size_t HeldBytes() const override { return stream.HeldBytes(); }

private:
    std::shared_ptr<const std::string> bytes; ///< first, so that it outlives the stream
    VorbisStream stream;
};

/// Streams samples that are already there, as a stand-in for a decoder.
class KeptSamplesStream final : public StreamSource {
public:
    KeptSamplesStream(std::shared_ptr<const std::vector<std::int16_t>> kept, int channelCount)
        : samples(std::move(kept)), channels(channelCount) {}

    void Seek(int frame) override { at = static_cast<std::size_t>(frame) * channels; }
    int Read(std::span<std::int16_t> output) override {
        const std::size_t count = std::min(output.size(), samples->size() - std::min(at, samples->size()));
        std::copy_n(samples->begin() + static_cast<std::ptrdiff_t>(at), count, output.begin());
        at += count;
        return static_cast<int>(count) / channels;
    }
    std::size_t HeldBytes() const override { return sizeof(*this); }

private:
    std::shared_ptr<const std::vector<std::int16_t>> samples;
    int channels;
    std::size_t at = 0;
};

/// Where a clip's samples or bytes are counted, when there is an engine to count them.
AudioMemory::Charge ChargeFor(bool streamed) {
    if (!Audio::Exists()) return {};
    return {Audio::Get().Memory(), streamed ? AudioMemory::Kind::Streamed : AudioMemory::Kind::Decoded};
}

} // namespace

AudioClip::AudioClip(std::string clipName, ClipFormat clipFormat, Decoder clipDecoder)
    : name(std::move(clipName)), format(clipFormat), decoder(std::move(clipDecoder)) {
    if (format.frames > 0 && (format.channels < 1 || format.channels > 2 || format.sampleRate <= 0)) {
        throw std::invalid_argument("A clip is mono or stereo and has a sample rate.");
    }
}

AudioClip::AudioClip(std::string clipName, ClipFormat clipFormat, Reader clipReader, Opener clipOpener)
    : AudioClip(std::move(clipName), clipFormat, Decoder{}) {
    reader = std::move(clipReader);
    opener = std::move(clipOpener);
}

AudioClipPtr AudioClip::Find(std::string_view address, const ClipFormat& format, ClipDelivery delivery) {
    const bool streamed = delivery == ClipDelivery::Streamed;
    const std::string key = streamed ? fmt::format("{} (streamed)", address) : std::string(address);
    return Content::Get().Cached<AudioClip>(key, [&] {
        const std::string file = ToUtf8(Content::Get().PathOf(std::string(address) + ".ogg"));
        if (format.frames <= 0)
            Log::Warning("[Audio] The sound '{}' cannot be played: no format is given for it.", address);
        if (!streamed) {
            return std::make_shared<AudioClip>(std::string(address), format, [file, format] {
                return DecodeVorbisBytes(ReadSoundOfFormat(file, format));
            });
        }
        return std::make_shared<AudioClip>(
            std::string(address), format, [file, format] { return ReadSoundOfFormat(file, format); },
            [](std::shared_ptr<const std::string> bytes) {
                return std::make_unique<HeldVorbisStream>(std::move(bytes));
            });
    });
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate,
                                    ClipDelivery delivery) {
    const ClipFormat format{static_cast<int>(samples.size()) / std::max(channels, 1), channels, sampleRate};
    if (delivery == ClipDelivery::Decoded) {
        return std::make_shared<AudioClip>(std::move(name), format, [kept = std::move(samples)] { return kept; });
    }
    auto kept = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
    return std::make_shared<AudioClip>(
        std::move(name), format, [] { return std::string(); },
        [kept, channels](const std::shared_ptr<const std::string>&) {
            return std::make_unique<KeptSamplesStream>(kept, channels);
        });
}

ClipState AudioClip::State() const {
    if (format.frames <= 0) return ClipState::Failed;
    if (!samples) return ClipState::Unloaded;
    if (Clock::Get().isVirtual) return ClipState::Loaded;
    // Bytes that a stopped player asked to keep at hand again are not at hand until they are read: music that resumed
    // before would start with its voices waiting on the disk. A reading that fails costs its stem alone, as a voice's.
    if (kept && kept != samples && kept->State() == ClipState::Loading) return ClipState::Loading;
    return samples->State();
}

std::string AudioClip::Fault() const {
    if (samples && !samples->Failure().empty()) return AsClause(samples->Failure());
    return format.frames > 0 ? "" : "no format is given for it";
}

ClipState AudioClip::Load() {
    if (State() == ClipState::Unloaded) {
        samples = Streams() ? std::make_shared<ClipSamples>(name, format, reader, ChargeFor(Streams()))
                            : std::make_shared<ClipSamples>(name, format, decoder, ChargeFor(Streams()));
        if (Streams()) kept = samples;
        reading = samples;
        if (!Clock::Get().isVirtual) Audio::Get().Loader().Queue(samples);
    }
    return State();
}

void AudioClip::Unload() {
    samples.reset();
    kept.reset();
    reading.reset();
    failedReading.reset();
}

void AudioClip::LetGoOfBytes() {
    if (!kept || State() == ClipState::Loading) return;
    // The load's own reading: the clip keeps only what it found.
    if (kept == samples) samples = samples->Outcome();
    kept.reset();
}

void AudioClip::KeepBytes() {
    if (Streams() && !kept && State() == ClipState::Loaded) kept = SamplesForVoice();
}

std::shared_ptr<ClipSamples> AudioClip::SamplesForVoice() {
    if (!Streams()) return samples;
    if (kept) return kept;
    if (failedReading) return failedReading;
    if (std::shared_ptr<ClipSamples> live = reading.lock()) {
        if (live->State() == ClipState::Failed) failedReading = live;
        return live;
    }
    auto fresh = std::make_shared<ClipSamples>(name, format, reader, ChargeFor(Streams()));
    fresh->LeaveFailureToStreams();
    if (!Clock::Get().isVirtual) Audio::Get().Loader().Queue(fresh);
    reading = fresh;
    return fresh;
}

std::shared_ptr<ClipStream> AudioClip::OpenStream(std::shared_ptr<ClipSamples> samplesRead, int offset, int ringFrames,
                                                  const std::shared_ptr<AudioMemory>& memory) const {
    ClipStream::Opener open = [clip = std::move(samplesRead), make = opener]() -> std::unique_ptr<StreamSource> {
        if (clip->State() == ClipState::Failed) throw ContentError(std::string(clip->Failure()));
        const std::shared_ptr<const std::string> bytes = clip->Bytes();
        return bytes ? make(bytes) : nullptr;
    };
    return std::make_shared<ClipStream>(format, offset, ringFrames, std::move(open),
                                        AudioMemory::Charge(memory, AudioMemory::Kind::Streamed), name);
}

} // namespace Wexmoral
