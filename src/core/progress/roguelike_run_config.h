#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/progress/campaign_attachment.h"
#include "engine/math/scalar.h"

namespace Wexmoral::Core {

enum class RoguelikeUpgradeKind {
    Attachment = 0,
    Caliber = 1,
    Cycle = 2,
    Velocity = 3,
    RecoilDrive = 4,
    Armor = 5,
    ShieldRecovery = 6,
    ProjectileScale = 7,
    RicochetChance = 8,
};

/// One of the three upgrades offered before a stage.
struct RoguelikeUpgradeChoice {
    RoguelikeUpgradeChoice() = default;
    /// A rank below 1 is raised to 1.
    RoguelikeUpgradeChoice(RoguelikeUpgradeKind upgrade, int rank,
                           CampaignAttachmentType fitted = CampaignAttachmentType::None)
        : kind(upgrade), attachment(fitted), rankAfterSelection(std::max(rank, 1)) {}

    RoguelikeUpgradeKind kind = RoguelikeUpgradeKind::Attachment;
    CampaignAttachmentType attachment = CampaignAttachmentType::None; ///< None for a stat
    int rankAfterSelection = 1;

    bool operator==(const RoguelikeUpgradeChoice&) const = default;
};

/// The roguelike run in progress. Only the best stage is saved.
namespace RoguelikeRunConfig {

constexpr int MaxStage = 10;
constexpr int ClampStage(int stage) {
    return Clamp(stage, 1, MaxStage);
}
constexpr int MaxSelections = 9;
constexpr std::string_view BestStageKey = "Wexmoral.RoguelikeBestStage";

/// Start-up hook.
void ResetRuntimeState();

/// A seed of 0 asks for a random one.
void StartNewRun(int requestedSeed = 0);
void EnsureActive();
/// The run's values stay readable until the next one starts.
void Abandon();
bool IsActive();
/// Never 0 in a run.
int Seed();

int CurrentStage();
void SetCurrentStage(int stage);
int BestStageReached();
void MarkStageReached(int stage);

int UpgradeCount();
constexpr bool RequiresUpgradeAtStage(int stage) {
    return stage >= 1 && stage <= MaxSelections;
}
/// Whether no pick is owed.
bool HasUpgradeForCurrentStage();
/// The slot that a stage offers attachments for; nothing for the stages that offer stats.
std::optional<CampaignAttachmentSlot> TryGetAttachmentSlotForStage(int stage);

/// Three offers, the same until the run changes; none when no pick is owed.
std::vector<RoguelikeUpgradeChoice> GetUpgradeChoices();
/// Refuses what is not on offer.
bool TryApplyUpgrade(const RoguelikeUpgradeChoice& choice);

bool IsRoguelikeAttachment(CampaignAttachmentType type);
CampaignAttachmentType GetEquipped(CampaignAttachmentSlot slot);
int CurrentRank(RoguelikeUpgradeKind kind);
int MaxRank(RoguelikeUpgradeKind kind);

// What the ranks do to the player's gun.
int DamageBonus();
float FireCooldownMultiplier();
float BulletSpeedMultiplier();
float RecoilMultiplier();
int MaxHealth();
float ShieldRechargeMultiplier();
float ProjectileScaleMultiplier();
float RicochetChance();

} // namespace RoguelikeRunConfig
} // namespace Wexmoral::Core

template <>
struct std::hash<Wexmoral::Core::RoguelikeUpgradeChoice> {
    std::size_t operator()(const Wexmoral::Core::RoguelikeUpgradeChoice& choice) const noexcept {
        constexpr std::uint32_t Multiplier = 397;
        std::uint32_t hash = static_cast<std::uint32_t>(choice.kind) * Multiplier;
        hash ^= static_cast<std::uint32_t>(choice.attachment);
        return (hash * Multiplier) ^ static_cast<std::uint32_t>(choice.rankAfterSelection);
    }
};
