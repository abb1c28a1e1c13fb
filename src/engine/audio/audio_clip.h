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
    void Unload() { samples.reset(); }
    /// Why it cannot be played, for a message ("no format is given for it", "the file is damaged: the page at byte
    /// 4096 fails its checksum"): that the content states no format for it, or why its loading failed. Empty while
    /// nothing says that it cannot.
    std::string Fault() const;

private:
    friend class Audio;

    /// A new playing of a streamed clip, from that frame.
    std::shared_ptr<ClipStream> OpenStream(int offset, int ringFrames,
                                           const std::shared_ptr<AudioMemory>& memory) const;

    std::string name;
    ClipFormat format;
    Decoder decoder;
    Reader reader;
    Opener opener;
    std::shared_ptr<ClipSamples> samples;
};

} // namespace Wexmoral
