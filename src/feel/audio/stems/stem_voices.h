#pragma once

#include "engine/audio/audio_source.h"
#include "feel/audio/stems/stem_timeline.h"

namespace Wexmoral::TwoD {

/// The twelve sources that the stems play on: one for each layer of each slot.
class StemVoices {
public:
    StemVoices(SceneObject& parent, AudioGroup output);

    AudioSource& At(int layer, int slot) const { return *voices[slot][layer]; }

    /// Starts `clip` at the time `startsAt`, from `phase` seconds into it.
    void Schedule(int layer, int slot, const AudioClipPtr& clip, double startsAt, double phase) const;
    void SetLooping(int slot, bool loop) const;
    /// Silent and not looping, until the slot is scheduled again.
    void Stop(int slot) const;
    /// They play on without a gap.
    void MoveTo(SceneObject& parent, AudioGroup output) const;

private:
    std::array<PerLayer<Ref<AudioSource>>, StemSlotCount> voices;
};

} // namespace Wexmoral::TwoD
