/*
 * Tracks which owners are holding back the language-selection music, keyed by instance id, and
 * signals when the first arrives or the last leaves.
 */
#include "core/session/gameplay_audio_requests.h"

#include <algorithm>
#include <map>

#include "engine/scene/world.h"

namespace Wexmoral::Core::GameplayAudioRequests {
namespace {

std::map<int, Ref<const Referable>> ownersById;

} // namespace

bool LanguageSelectionMusicSuppressed() {
    return !ownersById.empty();
}

void SetLanguageSelectionMusicSuppressed(const Referable& owner, bool suppressed) {
    const bool before = LanguageSelectionMusicSuppressed();
    if (suppressed)
        ownersById[owner.InstanceId()] = owner;
    else
        ownersById.erase(owner.InstanceId());
    // Compared before and after, so a second owner, a repeated request or a release by a stranger
    // raises nothing.
    if (LanguageSelectionMusicSuppressed() != before) LanguageSelectionMusicSuppressionChanged.Emit(!before);
}

bool IsLanguageSelectionMusicSuppressedInScene(std::string_view sceneName) {
    if (sceneName != World::Get().SceneName()) return false;
    // The reference to a destroyed owner compares equal to null, so its entry stops counting here
    // while it still counts in the plain test above.
    return std::any_of(ownersById.begin(), ownersById.end(), [](const auto& entry) { return entry.second != nullptr; });
}

void ResetLanguageSelectionMusicSuppression() {
    ownersById.clear();
}

} // namespace Wexmoral::Core::GameplayAudioRequests
