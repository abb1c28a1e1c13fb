/*
 * Keeps the attachment of each gun slot in the preferences and decides, from the catalogue and the
 * campaign's progress, what may be fitted. GetEquipped, Equip and Clear first bring an older save
 * up to date, and reading a slot can also repair it. Completing a chapter for the first time fits
 * its reward. The debug functions write the same saved state, so they change the real loadout and
 * progress.
 */
#include "core/progress/campaign_loadout_config.h"

#include <fmt/core.h>

#include "core/progress/campaign_level_sequence.h"
#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::CampaignLoadoutConfig {
namespace {

namespace Progress = CampaignProgressService;
using enum CampaignAttachmentType;
using enum CampaignAttachmentSlot;

// Neither value has a catalogue row, so without these names GetEquipped would take them for values
// from a newer build and keep them.
constexpr CampaignAttachmentType RetiredShield{3};
constexpr CampaignAttachmentType RetiredOverpressure{8};

/// When a save holds a conflict, the earlier slot keeps its attachment.
constexpr CampaignAttachmentSlot VisibleSlots[] = {Underbarrel, Module, Magazine};

// The number is cast unchecked, so the result may be a value that has no enumerator.
CampaignAttachmentType RawValue(CampaignAttachmentSlot slot) {
    return CampaignAttachmentType{Preferences::GetInt(SlotKey(slot), static_cast<int>(None))};
}

// Does not call Preferences::Save; Equip, for one, does that once after all its slots are written.
void Store(CampaignAttachmentSlot slot, CampaignAttachmentType type) {
    Preferences::SetInt(SlotKey(slot), static_cast<int>(type));
}

// Reads the stored value and not GetEquipped, which itself comes here through LosesConflict and
// would recurse. An attachment in the wrong slot does not count.
bool HoldsConflict(CampaignAttachmentSlot slot, CampaignAttachmentType type) {
    const CampaignAttachmentType held = StoredAttachment(slot);
    return IsStoredAttachmentValid(slot, held) && Conflict(held, type);
}

// Relies on the enumerators' order, Underbarrel before Module before Magazine. With Laser and
// Afterburn both saved, the magazine loses and the module stays.
bool LosesConflict(CampaignAttachmentSlot slot, CampaignAttachmentType type) {
    for (const CampaignAttachmentSlot other : VisibleSlots) {
        if (other < slot && HoldsConflict(other, type)) return true;
    }
    return false;
}

bool IsReleasedLevel(int chapter, int level) {
    return level >= 1 && level <= CampaignLevelSequence::GetLevelCount(chapter);
}

/// Traction used to be a magazine.
void MoveTractionToModule() {
    // If the module slot already holds a known attachment, that one stays and Traction is only
    // taken out of the magazine.
    if (StoredAttachment(Magazine) != Traction) return;
    Store(Magazine, None);
    if (StoredAttachment(Module) == None) Store(Module, Traction);
}

/// The shotgun used to be the reward of chapter one.
void ReplaceShotgunReward() {
    if (HasCompletedCampaign() && StoredAttachment(Underbarrel) == Shotgun) Store(Underbarrel, Bayonet);
}

// Chapter one sets the whole loadout: Bayonet goes below the barrel and the other visible slots
// are emptied. Later rewards pass through Equip, which removes only what conflicts. The chapter
// must have a reward, since its row is dereferenced.
void FitReward(int chapter) {
    const CampaignAttachmentType reward = RewardForChapter(chapter);
    if (chapter != Progress::ChapterOne) return Equip(TryGetInfo(reward)->slot, reward);
    for (const CampaignAttachmentSlot slot : VisibleSlots)
        Store(slot, IsStoredAttachmentValid(slot, reward) ? reward : None);
    Preferences::Save();
}

} // namespace

std::string SlotKey(CampaignAttachmentSlot slot) {
    return std::string(SlotKeyPrefix).append(NameOf(slot));
}

bool DebugUnlockAllAttachments() {
    // The saved override counts only while the debug policy is enabled.
    return RuntimeDebugPolicy::Enabled() && Preferences::GetBool(DebugUnlockAllOverrideKey);
}

bool IsFreeAssemblyUnlocked() {
    return HasCompletedCampaign() || DebugUnlockAllAttachments();
}

bool IsUnlocked(CampaignAttachmentType type) {
    // Comes before the debug override, so even that does not unlock None or an unknown value.
    if (!TryGetInfo(type)) return false;
    const int chapter = UnlockChapterFor(type);
    return DebugUnlockAllAttachments() ||
           (Progress::IsChapterUnlocked(chapter) && Progress::IsChapterCompleted(chapter));
}

bool CanUseLoadoutInChapter(int chapter, int level) {
    return IsFreeAssemblyUnlocked() && Progress::IsChapterUnlocked(chapter) && IsReleasedLevel(chapter, level);
}

// Reading can write: a known attachment in the wrong slot, the loser of a conflict and the two
// retired values are erased from the save. An unknown value is reported as None but left stored.
CampaignAttachmentType GetEquipped(CampaignAttachmentSlot slot) {
    MigrateSavedLoadoutIfNeeded();
    const CampaignAttachmentType type = RawValue(slot);
    if (IsStoredAttachmentValid(slot, type) && !LosesConflict(slot, type)) return type;

    // An unknown value stays: a newer build may have saved it.
    if (TryGetInfo(type) || type == RetiredShield || type == RetiredOverpressure) {
        Store(slot, None);
        Preferences::Save();
    }
    return None;
}

// Neither migrates, writes nor checks the slot, which lets the migration still find Traction in
// the magazine slot.
CampaignAttachmentType StoredAttachment(CampaignAttachmentSlot slot) {
    const CampaignAttachmentType type = RawValue(slot);
    return TryGetInfo(type) ? type : None;
}

bool CanEquip(CampaignAttachmentSlot slot, CampaignAttachmentType type) {
    return IsStoredAttachmentValid(slot, type) && IsUnlocked(type);
}

// Here the new attachment wins whatever its slot: fitting Afterburn empties the module slot if it
// holds Laser. A request that is refused changes no slot and reports nothing.
void Equip(CampaignAttachmentSlot slot, CampaignAttachmentType type) {
    MigrateSavedLoadoutIfNeeded();
    if (type == None) return Clear(slot);
    if (!CanEquip(slot, type)) return;

    for (const CampaignAttachmentSlot other : VisibleSlots) {
        if (HoldsConflict(other, type)) Store(other, None);
    }
    Store(slot, type);
    Preferences::Save();
}

void Clear(CampaignAttachmentSlot slot) {
    // Until free assembly is unlocked a slot cannot be emptied, and that includes Equip with None.
    if (!IsFreeAssemblyUnlocked()) return;
    MigrateSavedLoadoutIfNeeded();
    Store(slot, None);
    Preferences::Save();
}

// Goes through GetEquipped, so building the text can also repair the save. Only Bayonet fitted
// gives "枪口/下挂:刺刀  模块:空  弹匣:空".
std::string EquippedSummary() {
    std::string summary;
    for (const CampaignAttachmentSlot slot : VisibleSlots) {
        summary +=
            fmt::format("{}{}:{}", summary.empty() ? "" : "  ", SlotLabel(slot), AttachmentLabel(GetEquipped(slot)));
    }
    return summary;
}

// The steps use Store because Equip and Clear call this function, and the version that stops the
// recursion is written last.
void MigrateSavedLoadoutIfNeeded() {
    const int version = Preferences::GetInt(SchemaVersionKey);
    if (version >= CurrentSchemaVersion) return;
    if (version < 1) MoveTractionToModule();
    ReplaceShotgunReward();
    Preferences::SaveInt(SchemaVersionKey, CurrentSchemaVersion);
}

void CompleteChapter(int chapter) {
    if (!Progress::IsChapterUnlocked(chapter)) return;
    // Must be read before the chapter is marked. The mark in turn must precede the reward, since
    // Equip refuses an attachment whose chapter is not completed. A replay leaves the player's
    // loadout alone.
    const bool firstTime = !Progress::IsChapterCompleted(chapter);
    Progress::MarkChapterCompleted(chapter, Progress::MaxLevelForChapter(chapter));
    if (firstTime) FitReward(chapter);
}

void SetHighestLevelForDebug(int level) {
    Progress::SetHighestLevelForDebug(Progress::ChapterOne, level);
}
void UnlockAllLevelsForDebug() {
    SetHighestLevelForDebug(Progress::ChapterOneMaxLevel);
}
void UnlockAllForDebug() {
    Preferences::SaveInt(DebugUnlockAllOverrideKey, 1);
}

void ResetCompletionForDebug() {
    Progress::ResetChapterTwoForDebug();
    Preferences::SaveInt(Progress::CompletedKeyForChapter(Progress::ChapterOne), 0);
}

void ResetForDebug() {
    Preferences::SetInt(DebugUnlockAllOverrideKey, 0);
    // Stores directly because Clear does nothing without free assembly, and includes Overbarrel,
    // which VisibleSlots leaves out.
    for (const CampaignAttachmentSlot slot : {Underbarrel, Overbarrel, Module, Magazine}) Store(slot, None);
    SetHighestLevelForDebug(1);
    ResetCompletionForDebug();
}

void SimulateChapterOneRewardForDebug() {
    ResetForDebug();
    MarkCampaignCompleted();
}

// The level is checked first, so a bad one leaves the existing progress untouched.
bool SetProgressForDebug(int chapter, int level) {
    if (!IsReleasedLevel(chapter, level)) return false;
    ResetForDebug();
    // Ascending, as CompleteChapter ignores a chapter that is still locked. Each first completion
    // also fits its reward, so a jump to chapter 3 runs those of chapters 1 and 2.
    for (int earlier = Progress::ChapterOne; earlier < chapter; ++earlier) CompleteChapter(earlier);
    Progress::SetHighestLevelForDebug(chapter, level);

    GameConfig::SetSelectedCampaignChapter(chapter);
    GameConfig::SetSelectedCampaignLevel(level);
    GameConfig::ClearCampaignReturnFlags();
    return true;
}

} // namespace Wexmoral::Core::CampaignLoadoutConfig
