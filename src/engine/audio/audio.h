#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_memory.h"
#include "engine/base/service.h"
#include "engine/base/signal.h"

namespace Wexmoral {

class ClipLoader;
class ClipStream;
class Mixer;
class SoundDevice;
class StreamFeeder;
class Voice;
struct VoiceControls;

/// What the sound holds in memory now.
struct AudioFootprint {
    /// Decoded samples: the effects, and every clip that is not streamed.
    std::size_t decodedBytes = 0;
    /// What the streamed music holds: its compressed bytes, its decoders' state and their rings.
    std::size_t streamedBytes = 0;
};

struct AudioConfiguration {
    int sampleRate = MixRate;
    int bufferFrames = 1024;
    /// One is heard while the next is mixed.
    int bufferCount = 2;
};

/// The sound output and its clock. Without a device the clock follows the frames, and nothing is mixed unless a
/// recording listens. The time scale touches none of it. Sounds are played through AudioSource.
class Audio : public Service<Audio> {
public:
    explicit Audio(bool useDevice);
    ~Audio();

    /// Raised after the output was opened anew; the argument says whether it is another device.
    Signal<bool> configurationChanged;

    /// The audio clock in seconds: the time of the next frame to be mixed. With a device it moves within a frame.
    static double Now();

    const AudioConfiguration& Configuration() const { return configuration; }
    /// Reopens the output with that buffer. When the platform refuses, the old one stays and the answer is false.
    bool RequestBufferFrames(int frames);
    bool HasDevice() const;

    float MusicCutoffHz() const;
    void SetMusicCutoffHz(float hertz);

    const std::shared_ptr<AudioFilter>& FinalFilter() const { return finalFilter; }
    /// Replaces the filter that the whole mix goes through last. Null for none.
    void SetFinalFilter(std::shared_ptr<AudioFilter> filter);

    AudioFootprint Footprint() const { return memory->Footprint(); }
    /// Logs the footprint as music starts: once every stream begun so far has opened its decoder, whose state is
    /// most of what it holds, or at once when nothing decodes them.
    void LogFootprint() { footprintPending = true; }
    /// Where the clips and streams keep count of what they hold.
    const std::shared_ptr<AudioMemory>& Memory() const { return memory; }

    /// The blocks in which a streamed clip's voice lacked frames that its decoding had not reached yet. Each plays
    /// silence in their place, and goes on in step.
    int Underruns() const { return underruns; }
    /// As with a device, a thread of its own decodes the streamed clips, and mixing never waits for it.
    void FeedStreamsOnThread();

    /// Keeps the output of the coming frames. Only without a device.
    void StartRecording();
    /// Interleaved stereo at MixRate, for `WriteWav`.
    std::vector<float> StopRecording();

    /// Begins a frame of that many unscaled seconds.
    void Update(double seconds);

private:
    friend class AudioClip;
    friend class AudioSource;

    /// Names one use of a voice.
    struct VoiceId {
        int index = 0;
        std::uint32_t use = 0;
    };

    /// What keeps a busy voice's samples alive.
    struct VoiceUse {
        std::uint32_t use = 0;
        std::shared_ptr<ClipSamples> samples;
        std::shared_ptr<ClipStream> stream;
    };

    struct RetiredFilter {
        std::shared_ptr<AudioFilter> filter;
        std::int64_t frame;
    };

    ClipLoader& Loader() { return *loader; }
    /// Nothing when the clip has failed or every voice is busy.
    std::optional<VoiceId> StartVoice(AudioClip& clip, int offset, std::optional<double> time,
                                      const VoiceControls& controls);
    /// Null once that use has ended.
    Voice* FindVoice(VoiceId id);

    bool OpenDevice(int bufferFrames);
    void TendVoices();
    /// Takes the underruns of a use's stream, before the use ends, and logs the first of them.
    void CountUnderruns(const VoiceUse& use);
    /// How far ahead a streamed voice is decoded with the output as it is now.
    int RingFrames() const;
    /// Whether the streams of the voices hold what they will hold while they play.
    bool StreamsSettled() const;
    void AdvanceWithoutDevice(double seconds);
    void MixWithoutDevice(std::span<float> output);

    AudioConfiguration configuration;
    std::shared_ptr<AudioMemory> memory = std::make_shared<AudioMemory>();
    std::unique_ptr<Mixer> mixer;
    std::vector<VoiceUse> voiceUses;
    std::shared_ptr<AudioFilter> finalFilter;
    std::vector<RetiredFilter> retiredFilters; ///< until the block that may still be using them is done
    std::optional<std::vector<float>> recording;
    double framesOwed = 0;
    int underruns = 0;
    bool footprintPending = false;
    std::unique_ptr<ClipLoader> loader;
    std::unique_ptr<StreamFeeder> feeder;
    std::unique_ptr<SoundDevice> device; ///< last, so that its thread ends first
};

} // namespace Wexmoral
