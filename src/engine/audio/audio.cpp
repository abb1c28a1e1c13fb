#include "engine/audio/audio.h"

#include "engine/audio/clip_loader.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_device.h"
#include "engine/audio/stream_feeder.h"
#include "engine/base/log.h"
#include "engine/math/scalar.h"
#include "engine/scene/clock.h"

namespace Wexmoral {
namespace {

constexpr float LowestCutoffHz = 10;

} // namespace

Audio::Audio(bool useDevice)
    : mixer(std::make_unique<Mixer>()),
      voiceUses(Mixer::VoiceCount),
      loader(std::make_unique<ClipLoader>()),
      feeder(std::make_unique<StreamFeeder>()) {
    if (!useDevice) return;
    feeder->RunOnThread();
    device = std::make_unique<SoundDevice>(*mixer);
    OpenDevice(configuration.bufferFrames);
}

Audio::~Audio() = default;

double Audio::Now() {
    return static_cast<double>(Get().mixer->Frames()) / MixRate;
}

bool Audio::HasDevice() const {
    return device && device->IsOpen();
}

bool Audio::OpenDevice(int bufferFrames) {
    if (!device->Open(bufferFrames)) return false;
    configuration.bufferFrames = device->BufferFrames();
    return true;
}

bool Audio::RequestBufferFrames(int frames) {
    if (frames <= 0) throw std::invalid_argument("An output buffer needs at least one frame.");
    bool accepted = true;
    if (HasDevice()) {
        accepted = OpenDevice(frames);
        if (!accepted) OpenDevice(configuration.bufferFrames);
    } else {
        configuration.bufferFrames = frames;
    }
    configurationChanged.Emit(false);
    return accepted;
}

float Audio::MusicCutoffHz() const {
    return mixer->musicCutoffHz;
}

void Audio::SetMusicCutoffHz(float hertz) {
    mixer->musicCutoffHz = hertz < OpenCutoffHz ? std::max(hertz, LowestCutoffHz) : OpenCutoffHz;
}

void Audio::SetFinalFilter(std::shared_ptr<AudioFilter> filter) {
    mixer->finalFilter = filter.get();
    retiredFilters.push_back({std::exchange(finalFilter, std::move(filter)), mixer->Frames()});
}

void Audio::StartRecording() {
    if (device) throw std::logic_error("The mix cannot be recorded while it goes to a sound device.");
    recording.emplace();
}

std::vector<float> Audio::StopRecording() {
    if (!recording) throw std::logic_error("Nothing is being recorded.");
    return *std::exchange(recording, std::nullopt);
}

void Audio::Update(double seconds) {
    if (device && device->NeedsReopening()) {
        OpenDevice(configuration.bufferFrames);
        configurationChanged.Emit(true);
    }
    TendVoices();
    if (!HasDevice()) AdvanceWithoutDevice(seconds);
    std::erase_if(retiredFilters, [&](const RetiredFilter& retired) { return retired.frame < mixer->Frames(); });
}

void Audio::FeedStreamsOnThread() {
    feeder->RunOnThread();
}

void Audio::TendVoices() {
    const bool decodeHere = recording && Clock::Get().isVirtual;
    for (int index = 0; index < Mixer::VoiceCount; ++index) {
        VoiceUse& use = voiceUses[index];
        Voice& voice = mixer->voices[index];
        // Read first: a voice notes its last underrun before it falls idle.
        const bool busy = voice.IsBusy();
        CountUnderruns(use);
        if (!busy) use = {use.use};
        if (!use.samples) continue;
        if (decodeHere) use.samples->Decode();
        voice.SetSamples(use.samples->Data());
    }
    if (footprintPending && StreamsSettled()) {
        footprintPending = false;
        const AudioFootprint footprint = Footprint();
        Log::Info("[Audio] Holding {} bytes of decoded sound and {} bytes of streamed music.", footprint.decodedBytes,
                  footprint.streamedBytes);
    }
}

bool Audio::StreamsSettled() const {
    // Without a device the streams are decoded only while a recording listens.
    if (!HasDevice() && !feeder->RunsOnThread() && !recording) return true;
    // Once the music plays: a voice that waits to start holds no decoder.
    const bool anyBegun =
        std::ranges::any_of(voiceUses, [](const VoiceUse& use) { return use.stream && use.stream->Begun(); });
    const bool anyStream = std::ranges::any_of(voiceUses, [](const VoiceUse& use) { return use.stream != nullptr; });
    return (anyBegun || !anyStream) &&
           std::ranges::all_of(voiceUses, [](const VoiceUse& use) { return !use.stream || use.stream->Settled(); });
}

void Audio::CountUnderruns(const VoiceUse& use) {
    if (!use.stream) return;
    const int underrunsBefore = underruns;
    underruns += use.stream->TakeUnderruns();
    if (underrunsBefore == 0 && underruns > 0) {
        Log::Warning(
            "[Audio] The music's decoding fell behind: a stem plays silence where it lacks samples, and "
            "keeps its place.");
    }
}

void Audio::AdvanceWithoutDevice(double seconds) {
    framesOwed += seconds * MixRate;
    const int frames = std::max(RoundToInt(framesOwed), 0);
    framesOwed -= frames;
    if (!recording) return mixer->Skip(frames);

    const std::size_t recorded = recording->size();
    recording->resize(recorded + static_cast<std::size_t>(frames) * MixChannels);
    MixWithoutDevice(std::span(*recording).subspan(recorded));
}

// The rings are filled here, before the mixer reads them, in pieces that they hold whole: no voice ever lacks a frame,
// and the sound is the same on every run.
void Audio::MixWithoutDevice(std::span<float> output) {
    constexpr std::size_t Piece = StreamRingFrames / 2 * MixChannels;
    while (!output.empty()) {
        const std::span<float> piece = output.first(std::min(output.size(), Piece));
        feeder->FillAll();
        mixer->Mix(piece);
        output = output.subspan(piece.size());
    }
}

int Audio::RingFrames() const {
    return StreamRingFramesFor(configuration.bufferFrames, configuration.bufferCount);
}

std::optional<Audio::VoiceId> Audio::StartVoice(AudioClip& clip, int offset, std::optional<double> time,
                                                const VoiceControls& controls) {
    if (clip.Load() == ClipState::Failed) return std::nullopt;
    const auto voice = std::ranges::find(mixer->voices, false, &Voice::IsBusy);
    if (voice == mixer->voices.end()) return std::nullopt;

    std::shared_ptr<ClipSamples> samples = clip.SamplesForVoice();
    // A file that was found damaged after its load is not tried again while it is held.
    if (clip.Streams() && samples->State() == ClipState::Failed) return std::nullopt;

    const auto index = static_cast<int>(voice - mixer->voices.begin());
    VoiceUse& use = voiceUses[index];
    CountUnderruns(use);
    const int start = Clamp(offset, 0, clip.Format().frames - 1);
    std::shared_ptr<ClipStream> stream =
        clip.Streams() ? clip.OpenStream(samples, start, RingFrames(), memory) : nullptr;
    use = {use.use + 1, std::move(samples), std::move(stream)};
    if (use.stream) feeder->Add(use.stream);

    std::optional<std::int64_t> startFrame;
    if (time) startFrame = std::llround(*time * MixRate);
    voice->SetSamples(use.samples->Data());
    voice->Start(clip.Format(), start, startFrame, controls, use.stream.get());
    return VoiceId{index, use.use};
}

Voice* Audio::FindVoice(VoiceId id) {
    Voice& voice = mixer->voices[id.index];
    return voiceUses[id.index].use == id.use && voice.IsBusy() ? &voice : nullptr;
}

} // namespace Wexmoral
