#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral {

class AudioClip;
class AudioMemory;
class ClipSamples;
class ClipStream;
class StreamSource;

using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class ClipState { Unloaded, Loading, Loaded, Failed };

/// A clip is decoded whole when it loads, or streamed: decoded as it plays, a little ahead of each voice, from
/// compressed bytes that are all that its loading reads. Long music streams; short effects are decoded.
enum class ClipDelivery { Decoded, Streamed };

struct ClipFormat {
    int frames = 0;   ///< samples in each channel
    int channels = 0; ///< 1 or 2
    int sampleRate = 0;

    bool operator==(const ClipFormat&) const = default;
};

/// A sound. Its format is known from the start; its samples are decoded in the background when asked for.
class AudioClip {
public:
    /// Gives the interleaved samples, or throws. It runs on another thread.
    using Decoder = std::function<std::vector<std::int16_t>()>;
    /// Gives a streamed clip's compressed bytes, or throws. It runs on another thread.
    using Reader = std::function<std::string()>;
    /// Makes a decoder that reads those bytes from the clip's start. It runs on the thread that decodes the streams.
    using Opener = std::function<std::unique_ptr<StreamSource>(std::shared_ptr<const std::string> bytes)>;

    AudioClip(std::string clipName, ClipFormat clipFormat, Decoder clipDecoder);
    /// A streamed clip.
    AudioClip(std::string clipName, ClipFormat clipFormat, Reader clipReader, Opener clipOpener);

    /// The clip of a content address such as "audio/effects/uiBack_0", of the format that the content states for it,
    /// so that nothing is read until it loads, on the loader's threads. If its file turns out missing, damaged or of
    /// another format, it fails as it loads; of no format, it has failed from the start.
    static AudioClipPtr Find(std::string_view address, const ClipFormat& format,
                             ClipDelivery delivery = ClipDelivery::Decoded);
    static AudioClipPtr FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate,
                                    ClipDelivery delivery = ClipDelivery::Decoded);

    bool Streams() const { return static_cast<bool>(opener); }

    const std::string& Name() const { return name; }
    const ClipFormat& Format() const { return format; }
    double Seconds() const { return format.frames > 0 ? static_cast<double>(format.frames) / format.sampleRate : 0; }

    /// Under a virtual clock a clip is loaded as soon as it is asked to, and decoded only if a recording needs it.
    ClipState State() const;
    /// Starts loading, unless that has been done, and gives the state.
    ClipState Load();
    /// Frees the samples once no voice plays them.
    void Unload();
    /// A streamed clip keeps the compressed bytes that its load read and checked, so that a voice may start on it at
    /// once. Once they are let go of, each voice holds them only while it plays or waits to, and a voice scheduled
    /// when none does has them read anew on the loader's threads. Nothing for a decoded clip.
    void LetGoOfBytes();
    bool KeepsBytes() const { return static_cast<bool>(kept); }
    /// Keeps its compressed bytes at hand again, read anew on the loader's threads unless a voice holds them.
    void KeepBytes();
    /// Why it cannot be played, for a message ("no format is given for it", "the file is damaged: the page at byte
    /// 4096 fails its checksum"): that the content states no format for it, or why its loading failed. Empty while
    /// nothing says that it cannot.
    std::string Fault() const;

private:
    friend class Audio;

    /// What a voice that starts now plays from: the decoded samples or, of a streamed clip, a reading of its bytes,
    /// shared by every voice that holds one.
    std::shared_ptr<ClipSamples> SamplesForVoice();
    /// A new playing of a streamed clip's reading, from that frame.
    std::shared_ptr<ClipStream> OpenStream(std::shared_ptr<ClipSamples> reading, int offset, int ringFrames,
                                           const std::shared_ptr<AudioMemory>& memory) const;

    std::string name;
    ClipFormat format;
    Decoder decoder;
    Reader reader;
    Opener opener;
    /// What the load found; while a streamed clip keeps its bytes, also the reading that holds them.
    std::shared_ptr<ClipSamples> samples;
    /// The streamed clip's reading that it holds itself, if any.
    std::shared_ptr<ClipSamples> kept;
    /// The last reading of a streamed clip, which lives while a voice holds it.
    std::weak_ptr<ClipSamples> reading;
    /// A reading that failed: the file was damaged after its load checked it, and no voice plays it again.
    std::shared_ptr<ClipSamples> failedReading;
};

} // namespace Wexmoral
