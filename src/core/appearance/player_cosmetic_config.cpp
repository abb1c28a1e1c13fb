/*
 * Reads and writes the saved face through the preferences, behind the campaign unlock. Both
 * queries go through one check, so a stored value counts only while faces are unlocked and the
 * number is valid.
 */
#include "core/appearance/player_cosmetic_config.h"

#include <optional>

#include "core/progress/campaign_progress_service.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::PlayerCosmeticConfig {
namespace {

std::optional<PlayerFaceStyle> StoredFace() {
    // The fallback of -1 fails IsValid, which keeps "nothing saved" apart from a saved None, whose
    // value is 0.
    const int value = Preferences::GetInt(FacePrefKey, -1);
    if (!IsFaceUnlocked() || !IsValid(value)) return std::nullopt;
    return PlayerFaceStyle{value};
}

} // namespace

bool IsFaceUnlocked() {
    using namespace CampaignProgressService;
    return IsChapterPlayable(ChapterFour) && IsChapterFourCompleted();
}

PlayerFaceStyle SelectedFace() {
    return StoredFace().value_or(PlayerFaceStyle::None);
}

bool HasChosenFace() {
    return StoredFace() && Preferences::GetInt(FaceChosenPrefKey) == 1;
}

bool SelectFace(PlayerFaceStyle style) {
    const int value = static_cast<int>(style);
    if (!IsFaceUnlocked() || !IsValid(value)) return false;
    Preferences::SetInt(FacePrefKey, value);
    Preferences::SaveInt(FaceChosenPrefKey, 1);
    Changed.Emit();
    return true;
}

} // namespace Wexmoral::Core::PlayerCosmeticConfig
