#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"

namespace Wexmoral::TwoD {

/// The source on the child of that name. Both are made if missing.
AudioSource& CreateChildSource(SceneObject& parent, const std::string& name);

/// Sources that sounds take in turn. When all play, a sound cuts the least important one that matters less than itself.
class VoicePool {
public:
    /// Whether a sound may also cut one of its own priority.
    enum class Ties { Keep, Replace };

    VoicePool(std::string voiceName, Ties tieRule) : name(std::move(voiceName)), ties(tieRule) {}

    /// Makes the sources that are missing, as numbered children of `parent`.
    void Ensure(SceneObject& parent, int count);
    /// A silent source that now has this priority, or null when the sound has to be dropped.
    AudioSource* Acquire(int priority);

private:
    std::optional<std::size_t> FindBest(int priority) const;

    std::string name;
    Ties ties;
    std::vector<Ref<AudioSource>> voices;
    std::size_t cursor = 0;
};

} // namespace Wexmoral::TwoD
