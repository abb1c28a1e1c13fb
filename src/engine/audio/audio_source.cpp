/*
 * Turns one source's settings and play calls into voices, which it reaches through `Audio`. It
 * keeps only their ids, in `playing`, and looks them up anew at each use, since a voice may have
 * ended in the meantime. The clip and the one-shots both start through `Start`; later changes of
 * volume, pitch, pan, loop and group steer whatever still plays. At most one entry is the clip's,
 * because `StartClip` stops the old one first.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/voice.h"

namespace Wexmoral {
namespace {

constexpr float MaxPitch = 3;

/// One NaN would poison the whole mix.
float Sanitize(float value, float low, float high) {
    return std::isnan(value) ? 0 : Clamp(value, low, high);
}

} // namespace

void AudioSource::SetClip(AudioClipPtr value) {
    StopClip();
    startOffset = 0;
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = Sanitize(value, 0, 1);
    SteerVoices();
}

void AudioSource::SetPitch(float value) {
    pitch = Sanitize(value, 0, MaxPitch);
    SteerVoices();
}

void AudioSource::SetPan(float value) {
    pan = Sanitize(value, -1, 1);
    SteerVoices();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    SteerVoices();
}

void AudioSource::SetGroup(AudioGroup value) {
    group = value;
    SteerVoices();
}

int AudioSource::Position() const {
    const Voice* voice = ClipVoice();
    return voice ? voice->Position() : startOffset;
}

void AudioSource::SetPosition(int frame) {
    startOffset = frame;
    // A playing clip is moved by starting it again at the new frame. A start still to come keeps
    // its time; one that has passed, or was never set, becomes an immediate start.
    if (ClipVoice()) StartClip(scheduledTime > Audio::Now() ? scheduledTime : std::nullopt);
}

void AudioSource::PlayScheduled(double time) {
    if (!std::isfinite(time)) throw std::invalid_argument("A sound must be scheduled for a finite time.");
    StartClip(time);
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (shot) Start(*shot, 0, std::nullopt, {.volumeScale = Sanitize(volumeScale, 0, 1), .oneShot = true});
}

void AudioSource::Stop() {
    for (const Playing& entry : playing) {
        if (Voice* voice = Audio::Get().FindVoice(entry.voice)) voice->Stop();
    }
    playing.clear();
    startOffset = 0;
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(playing, [](const Playing& entry) { return Audio::Get().FindVoice(entry.voice); });
}

void AudioSource::StartClip(std::optional<double> time) {
    StopClip();
    scheduledTime = time;
    // The offset is spent by this start, so the next one begins at frame 0 unless it is set again.
    if (clip) Start(*clip, std::exchange(startOffset, 0), time, {});
}

void AudioSource::StopClip() {
    if (Voice* voice = ClipVoice()) voice->Stop();
    std::erase_if(playing, [](const Playing& entry) { return !entry.oneShot; });
}

void AudioSource::Start(AudioClip& sound, int offset, std::optional<double> time, Playing entry) {
    if (!IsActiveAndEnabled()) return;
    Audio& audio = Audio::Get();
    // Entries of ended voices are dropped here, or the list would grow with each one-shot.
    std::erase_if(playing, [&](const Playing& old) { return !audio.FindVoice(old.voice); });
    if (const auto voice = audio.StartVoice(sound, offset, time, ControlsFor(entry))) {
        entry.voice = *voice;
        playing.push_back(entry);
    }
}

Voice* AudioSource::ClipVoice() const {
    const auto entry = std::ranges::find(playing, false, &Playing::oneShot);
    return entry == playing.end() ? nullptr : Audio::Get().FindVoice(entry->voice);
}

VoiceControls AudioSource::ControlsFor(const Playing& entry) const {
    // A one-shot at scale 0.5 on a source at volume 0.8 plays at 0.4, and ignores `loop`.
    return {volume * entry.volumeScale, pitch, pan, loop && !entry.oneShot, group};
}

void AudioSource::SteerVoices() const {
    for (const Playing& entry : playing) {
        if (Voice* voice = Audio::Get().FindVoice(entry.voice)) voice->Steer(ControlsFor(entry));
    }
}

} // namespace Wexmoral
