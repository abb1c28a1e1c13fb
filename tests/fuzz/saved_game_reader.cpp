/*
 * Loads a JSON object into the preferences store as if it were a saved game, drops what the
 * settings classes had cached, and then reads settings, progress, loadout and a short run through
 * the game's own accessors. Some results are checked against their allowed ranges, and others are
 * only asked for, to see that the call survives. The order matters: values are stored first,
 * caches reset next, and reading comes last.
 */
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/appearance/player_cosmetic_config.h"
#include "core/progress/campaign_level_sequence.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/progress/campaign_progress_service.h"
#include "core/progress/roguelike_run_config.h"
#include "core/settings/audio_volume_settings.h"
#include "core/settings/display_settings.h"
#include "core/settings/frame_rate_settings.h"
#include "core/settings/mobile_haptics.h"
#include "core/settings/visual_settings.h"
#include "engine/base/json_parse.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "fuzz/readers.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::Fuzz {
namespace {

using namespace Core;
namespace Progress = CampaignProgressService;

/// Puts each entry of the file in the running store under the type that the file gives it. How the file itself is
/// read is the preferences target's; here what matters is what the stores make of any value under their keys.
void Store(const nlohmann::json& document) {
    // Keys left by the previous input would otherwise mix with this one's.
    Preferences::DeleteAll();
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            using Limits = std::numeric_limits<int>;
            // Converting a double outside int's range is undefined, so it is clamped first:
            // 3000000000 is stored as 2147483647.
            Preferences::SetInt(
                key, static_cast<int>(std::clamp<double>(value.get<double>(), Limits::min(), Limits::max())));
        } else if (value.is_number_float()) {
            Preferences::SetFloat(key, value.get<float>());
        } else if (value.is_null()) {
            // JSON has no NaN and nlohmann writes one as null, so null brings it back here.
            Preferences::SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (value.is_string()) {
            // Booleans, arrays and nested objects match no branch, which leaves their keys unset.
            Preferences::SetString(key, value.get<std::string>());
        }
    }
}

/// Each store keeps what it has read until the next run; every input is a fresh start.
void Forget() {
    AudioVolumeSettings::ResetForRuntime();
    VisualSettings::ResetRuntime();
    FrameRateSettings::ResetRuntime();
    MobileHaptics::ResetRuntime();
    RoguelikeRunConfig::ResetRuntimeState();
    UI::GameLocalization::ResetForRuntime();
}

void ReadProgress() {
    // Starts at 0 and ends one past the chapter count, so the range check below must hold for
    // those chapter numbers too.
    for (int chapter = 0; chapter <= Progress::ChapterCount + 1; ++chapter) {
        const int highest = Progress::HighestLevel(chapter);
        if (highest < 1 || highest > Progress::MaxLevelForChapter(chapter)) std::abort();
        Progress::IsChapterCompleted(chapter);
        // Levels below the first and just past the highest are asked for as well; the answers are
        // not checked.
        for (const int level : {-1, 0, 1, highest, highest + 1}) Progress::IsLevelUnlocked(chapter, level);
        CampaignLoadoutConfig::CanUseLoadoutInChapter(chapter, highest);
    }
    const int unlocked = Progress::UnlockedChapterCount();
    if (unlocked < 0 || unlocked > Progress::ChapterCount) std::abort();
    Progress::IsLocalMultiplayerUnlocked();
}

void ReadLoadout() {
    using enum CampaignAttachmentSlot;
    // Runs before the slots are read, so the check below judges what the migration leaves behind.
    CampaignLoadoutConfig::MigrateSavedLoadoutIfNeeded();
    for (const CampaignAttachmentSlot slot : {Underbarrel, Overbarrel, Module, Magazine}) {
        const CampaignAttachmentType equipped = CampaignLoadoutConfig::GetEquipped(slot);
        // None is an empty slot and passes; anything else must be valid for the very slot it came
        // from.
        if (equipped != CampaignAttachmentType::None && !CampaignLoadoutConfig::IsStoredAttachmentValid(slot, equipped))
            std::abort();
        CampaignLoadoutConfig::StoredAttachment(slot);
    }
    CampaignLoadoutConfig::EquippedSummary();
}

/// A run from the best stage reached, with an upgrade picked at each stage that offers one.
void PlayRun() {
    RoguelikeRunConfig::BestStageReached();
    RoguelikeRunConfig::StartNewRun(1);
    for (int stage = 1; stage <= 3; ++stage) {
        RoguelikeRunConfig::SetCurrentStage(stage);
        const std::vector<RoguelikeUpgradeChoice> choices = RoguelikeRunConfig::GetUpgradeChoices();
        // front() on an empty vector is undefined, hence the check. Whether the upgrade was taken
        // does not matter here.
        if (!choices.empty()) RoguelikeRunConfig::TryApplyUpgrade(choices.front());
        RoguelikeRunConfig::MarkStageReached(stage);
    }
    // Asked while the run still holds its upgrades, before Abandon.
    RoguelikeRunConfig::MaxHealth();
    RoguelikeRunConfig::FireCooldownMultiplier();
    RoguelikeRunConfig::Abandon();
}

void ReadSettings() {
    for (const float volume : {AudioVolumeSettings::MusicVolume(), AudioVolumeSettings::SfxVolume()}) {
        // Written as a negated range so that NaN fails: every comparison with NaN is false, and
        // `volume < 0 || volume > 1` would let it through.
        if (!(volume >= 0 && volume <= 1)) std::abort();
    }
    const int quality = VisualSettings::Quality();
    if (quality < 0 || quality > VisualSettings::MaxQuality) std::abort();
    VisualSettings::FilterEnabled();
    VisualSettings::BloomEnabled();
    VisualSettings::MsaaSamples();
    // Negated for the same reason: a NaN scale aborts, as do zero and negative ones.
    if (!(VisualSettings::RenderScale() > 0)) std::abort();
    FrameRateSettings::Limit();
    FrameRateSettings::ShowFps();
    MobileHaptics::Enabled();
    PlayerCosmeticConfig::SelectedFace();
    PlayerCosmeticConfig::HasChosenFace();
    // The saved window, put back after, since the engine stays for the next input.
    const Resolution size{Screen::Width(), Screen::Height()};
    const DisplayMode mode = Screen::Mode();
    // Changes the real screen from the stored values, so size and mode have to be noted before it.
    DisplaySettings::Restore();
    if (Screen::Width() <= 0 || Screen::Height() <= 0) std::abort();
    Screen::SetResolution(size, mode);
    UI::GameLocalization::Initialize();
    // Whatever language was stored, the one in use after Initialize must be a supported one.
    if (!UI::GameLocalization::IsSupported(UI::GameLocalization::CurrentLanguage())) std::abort();
}

} // namespace

// Nothing here is wrapped in Refusing: the stores have to cope with any value, and even a
// ContentError would escape as a fault.
void LoadSavedGame(Engine&, Bytes bytes) {
    const nlohmann::json document = ParseJsonEntriesOrDiscarded(Text(bytes)).document;
    // Returns before Store, so input that is not a JSON object leaves the preferences as they
    // were.
    if (!document.is_object()) return;
    Store(document);
    Forget();
    ReadSettings();
    ReadProgress();
    ReadLoadout();
    PlayRun();
}

} // namespace Wexmoral::Fuzz
