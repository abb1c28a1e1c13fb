#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral {

class AudioClip;
class ClipSamples;

using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class ClipState { Unloaded, Loading, Loaded, Failed };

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

    AudioClip(std::string clipName, ClipFormat clipFormat, Decoder clipDecoder);

    /// The clip of a content address such as "audio/effects/uiBack_0". If the file is missing or damaged, the clip
    /// has no frames and has failed.
    static AudioClipPtr Find(std::string_view address);
    static AudioClipPtr FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    const std::string& Name() const { return name; }
    const ClipFormat& Format() const { return format; }
    double Seconds() const { return format.frames > 0 ? static_cast<double>(format.frames) / format.sampleRate : 0; }

    /// Under a virtual clock a clip is loaded as soon as it is asked to, and decoded only if a recording needs it.
    ClipState State() const;
    /// Starts loading, unless that has been done, and gives the state.
    ClipState Load();
    /// Frees the samples once no voice plays them.
    void Unload() { samples.reset(); }

private:
    friend class Audio;

    std::string name;
    ClipFormat format;
    Decoder decoder;
    std::shared_ptr<ClipSamples> samples;
};

} // namespace Wexmoral
