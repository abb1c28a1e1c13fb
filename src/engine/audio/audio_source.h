#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace Wexmoral {

/// Plays one clip, and any number of one-shots over it. Sound has no place in the world, only a pan. A source starts
/// silent, and stops when it is disabled or destroyed.
class AudioSource final : public Component {
public:
    static constexpr int DefaultPriority = 128;

    AudioSource() : Component(EngineExecutionOrder) {}

    /// From 0 (most important) to 256. Whoever pools sources decides by it which one to take over.
    int priority = DefaultPriority;

    const AudioClipPtr& Clip() const { return clip; }
    /// Stops the old clip and rewinds.
    void SetClip(AudioClipPtr value);

    float Volume() const { return volume; }
    /// Clamped to 0..1. A sound under way ramps to it.
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    float Pan() const { return pan; }
    /// From −1 (left) to 1 (right).
    void SetPan(float value);
    bool Loops() const { return loop; }
    void SetLoop(bool value);
    AudioGroup Group() const { return group; }
    void SetGroup(AudioGroup value);

    /// The frame of the clip that plays now or, when none does, at which the next play begins.
    int Position() const;
    void SetPosition(int frame);

    /// A clip that is still loading runs on silently until it is there.
    void Play() { StartClip(std::nullopt); }
    /// Starts exactly at that time of the audio clock, and counts as playing from now.
    void PlayScheduled(double time);
    /// Follows the source's pitch, pan and volume, and never loops.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1);
    /// Ends the clip and the one-shots, and rewinds.
    void Stop();
    /// Stops, but keeps the clip's position for the next `Play`.
    void Pause() {
        const int frame = Position();
        Stop();
        SetPosition(frame);
    }
    bool IsPlaying() const;

private:
    struct Playing {
        Audio::VoiceId voice;
        float volumeScale = 1;
        bool oneShot = false;
    };

    void OnDisable() override { Stop(); }

    void StartClip(std::optional<double> time);
    void StopClip();
    void Start(AudioClip& sound, int offset, std::optional<double> time, Playing entry);
    Voice* ClipVoice() const;
    VoiceControls ControlsFor(const Playing& entry) const;
    void SteerVoices() const;

    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    AudioGroup group = AudioGroup::Master;
    int startOffset = 0;
    std::optional<double> scheduledTime;
    std::vector<Playing> playing;
};

} // namespace Wexmoral
