/*
 * Finds or makes named child sources and lends them out by priority, where a larger number matters
 * less. Acquire stops the voice it picks and moves the cursor past it, so the next search begins
 * with the voice after that one.
 */
#include "feel/audio/voice_pool.h"

namespace Wexmoral::TwoD {

AudioSource& CreateChildSource(SceneObject& parent, const std::string& name) {
    SceneObject* child = parent.FindChild(name);
    return (child ? *child : parent.CreateChild(name)).GetOrAdd<AudioSource>();
}

void VoicePool::Ensure(SceneObject& parent, int count) {
    voices.resize(count);
    for (int index = 0; index < count; ++index) {
        if (!voices[index]) voices[index] = CreateChildSource(parent, fmt::format("{}_{:02}", name, index));
    }
}

AudioSource* VoicePool::Acquire(int priority) {
    const std::optional<std::size_t> index = FindBest(priority);
    if (!index) return nullptr;
    cursor = *index + 1;
    AudioSource& voice = *voices[*index];
    voice.Stop();
    voice.priority = priority;
    return &voice;
}

std::optional<std::size_t> VoicePool::FindBest(int priority) const {
    std::optional<std::size_t> victim;
    // For a request of priority 5, Keep cuts only voices above 5, while Replace starts from 4 and
    // so accepts a 5. The bar rises with each victim, so among equals the first one met stays
    // chosen.
    int toExceed = ties == Ties::Replace ? priority - 1 : priority;
    for (std::size_t step = 0; step < voices.size(); ++step) {
        const std::size_t index = (cursor + step) % voices.size();
        const AudioSource& voice = *voices[index];
        if (!voice.IsPlaying()) return index;
        if (voice.priority > toExceed) {
            toExceed = voice.priority;
            victim = index;
        }
    }
    return victim;
}

} // namespace Wexmoral::TwoD
