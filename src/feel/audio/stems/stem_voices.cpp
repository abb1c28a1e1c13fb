/*
 * Makes one audio source per layer and slot as children of a scene object, and drives them a slot
 * at a time. They start silent, and scheduling sets clip, position and start time but no volume,
 * so a stem stays unheard until the caller raises it.
 */
#include "feel/audio/stems/stem_voices.h"

#include "feel/audio/voice_pool.h"

namespace Wexmoral::TwoD {

StemVoices::StemVoices(SceneObject& parent, AudioGroup output) {
    for (int layer = 0; layer < StemLayer::Count; ++layer) {
        for (int slot = 0; slot < StemSlotCount; ++slot) {
            AudioSource& voice = CreateChildSource(parent, fmt::format("MusicStem_{}_{}", layer, slot));
            voice.SetVolume(0);
            voice.SetGroup(output);
            voices[slot][layer] = voice;
        }
    }
}

void StemVoices::Schedule(int layer, int slot, const AudioClipPtr& clip, double startsAt, double phase) const {
    AudioSource& voice = At(layer, slot);
    voice.SetClip(clip);
    voice.SetLoop(false);
    // The position is a frame at the clip's own rate: a phase of 0.5 s at 48000 Hz is frame 24000.
    // It is set after the clip because it refers to that clip.
    voice.SetPosition(RoundToInt(phase * clip->Format().sampleRate));
    voice.PlayScheduled(startsAt);
}

void StemVoices::SetLooping(int slot, bool loop) const {
    for (AudioSource* voice : voices[slot]) voice->SetLoop(loop);
}

void StemVoices::Stop(int slot) const {
    for (AudioSource* voice : voices[slot]) {
        voice->Stop();
        voice->SetLoop(false);
        voice->SetVolume(0);
    }
}

void StemVoices::MoveTo(SceneObject& parent, AudioGroup output) const {
    for (const auto& slot : voices) {
        for (AudioSource* voice : slot) {
            voice->Object().SetParent(&parent);
            voice->SetGroup(output);
        }
    }
}

} // namespace Wexmoral::TwoD
