/*
 * Holds one roguelike run in memory, offers its upgrades and turns the ranks taken into
 * multipliers for the gun. The offers are not stored: they are drawn from a random stream seeded
 * by a hash of the run's state, so asking again gives the same answer until that state changes.
 * Applying a choice draws the offers again to check it, then fits the attachment or raises the
 * rank and counts the pick, which settles one owed pick and changes the next draw. Stage changes
 * also pass the stage on to the saved best.
 */
#include "core/progress/roguelike_run_config.h"

#include <array>
#include <stdexcept>

#include <fmt/core.h>

#include "core/progress/attachment_catalogue.h"
#include "engine/math/random.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::RoguelikeRunConfig {
namespace {

using Kind = RoguelikeUpgradeKind;
using Slot = CampaignAttachmentSlot;
using Type = CampaignAttachmentType;
using Choices = std::vector<RoguelikeUpgradeChoice>;

constexpr int ChoiceCount = 3;
// Caliber stays out of the offers before this stage.
constexpr int FirstCaliberStage = 6;

constexpr Kind OffenseUpgrades[] = {Kind::Cycle, Kind::Caliber};
constexpr Kind BallisticsUpgrades[] = {Kind::Velocity, Kind::ProjectileScale, Kind::RicochetChance};
constexpr Kind SurvivalUpgrades[] = {Kind::RecoilDrive, Kind::Armor, Kind::ShieldRecovery};
// The fallback pool for incomplete offers. Its length also sizes the rank array, so it must list
// each stat kind exactly once; the order here does not affect where ranks are stored.
constexpr Kind AllStatUpgrades[] = {Kind::Cycle,          Kind::Velocity, Kind::RecoilDrive,     Kind::Armor,
                                    Kind::ShieldRecovery, Kind::Caliber,  Kind::ProjectileScale, Kind::RicochetChance};

struct Run {
    bool active = false;
    int seed = 0;
    int stage = 1;
    int upgradeCount = 0;
    std::array<int, std::size(AllStatUpgrades)> ranks{}; ///< in the order of the kinds, from Caliber
    // The run never fits an overbarrel.
    Type underbarrel = Type::None;
    Type module = Type::None;
    Type magazine = Type::None;
};

Run run;

// Relies on the stat kinds being consecutive in the enum, from Caliber to RicochetChance.
bool IsStat(Kind kind) {
    return kind >= Kind::Caliber && kind <= Kind::RicochetChance;
}
// Has no range check, so the kind must be a stat: Armor (5) gives index 4, but Attachment (0)
// would give -1.
int& RankOf(Kind stat) {
    return run.ranks[static_cast<int>(stat) - static_cast<int>(Kind::Caliber)];
}

// Null for a slot that the run never fills.
Type* SlotOf(Slot slot) {
    switch (slot) {
        case Slot::Underbarrel: return &run.underbarrel;
        case Slot::Module: return &run.module;
        case Slot::Magazine: return &run.magazine;
        default: return nullptr;
    }
}

float Added(Kind stat, float perRank) {
    return perRank * static_cast<float>(RankOf(stat));
}
float Compounded(Kind stat, float perRank) {
    return std::pow(perRank, static_cast<float>(RankOf(stat)));
}

/// Folds the whole run together, so that the same run is always offered the same three.
std::uint32_t ChoiceSeed() {
    constexpr std::uint32_t Multiplier = 397;
    auto hash = static_cast<std::uint32_t>(run.seed);
    // Unsigned arithmetic, so overflow simply wraps. The order of the mixed values matters:
    // changing it, or adding one, changes the offers that a given seed produces.
    const auto mix = [&](auto value) { hash = (hash * Multiplier) ^ static_cast<std::uint32_t>(value); };
    mix(CurrentStage());
    mix(UpgradeCount());
    for (const Type type : {run.underbarrel, run.module, run.magazine}) mix(type);
    for (const int rank : run.ranks) mix(rank);
    return hash;
}

bool CanOfferAttachment(Type type, Slot slot) {
    namespace Catalogue = CampaignLoadoutConfig;
    const Type* held = SlotOf(slot);
    if (!IsRoguelikeAttachment(type) || !held || *held != Type::None) return false;
    // The ricochet magazine and the ricochet stat exclude each other; CanOfferStat holds the other
    // half of this rule.
    if (type == Type::Ricochet && RankOf(Kind::RicochetChance) > 0) return false;
    const bool repulsorUnderbarrel = run.underbarrel == Type::Repulsor;
    if (Catalogue::IsShockHornModuleConflict(type)) return !repulsorUnderbarrel;
    if (Catalogue::ConflictsWithReplacementFire(type)) return !repulsorUnderbarrel && run.module != Type::Laser;
    return true;
}

bool CanOfferStat(Kind stat) {
    if (stat == Kind::Caliber && CurrentStage() < FirstCaliberStage) return false;
    if (stat == Kind::RicochetChance && run.magazine == Type::Ricochet) return false;
    return RankOf(stat) < MaxRank(stat);
}

bool ContainsKind(const Choices& choices, Kind kind) {
    return std::any_of(choices.begin(), choices.end(), [&](const auto& choice) { return choice.kind == kind; });
}

/// Up to three of the slot's attachments that the run may take, in a shuffled order.
void AddAttachmentChoices(RandomStream& random, Choices& choices, Slot slot) {
    std::vector<Type> candidates;
    for (const CampaignAttachmentInfo& info : CampaignLoadoutConfig::GetAllAttachments()) {
        if (info.slot == slot && CanOfferAttachment(info.type, slot)) candidates.push_back(info.type);
    }
    // Shuffles before trimming, so that each candidate has a chance to be among the three. With
    // three candidates, the first step swaps index 2 with one of 0 to 2.
    for (int i = static_cast<int>(candidates.size()); i > 1; --i)
        std::swap(candidates[random.Int(0, i)], candidates[i - 1]);
    if (candidates.size() > ChoiceCount) candidates.resize(ChoiceCount);
    for (const Type type : candidates) choices.emplace_back(Kind::Attachment, 1, type);
}

// Adds one stat from the pool that is below its maximum and not yet among the choices, showing the
// rank it would reach. False, with nothing drawn from the stream, when the pool has none left.
bool AddRandomStatChoice(RandomStream& random, Choices& choices, std::span<const Kind> pool) {
    std::vector<Kind> candidates;
    for (const Kind stat : pool) {
        if (CanOfferStat(stat) && !ContainsKind(choices, stat)) candidates.push_back(stat);
    }
    if (candidates.empty()) return false;
    const Kind stat = candidates[random.Int(0, static_cast<int>(candidates.size()))];
    choices.emplace_back(stat, RankOf(stat) + 1);
    return true;
}

// CanOfferAttachment has already refused a slot that the run does not fit, so the pointer from
// SlotOf is not null when it is written through.
bool TryEquipAttachment(Type type) {
    const CampaignAttachmentInfo* info = CampaignLoadoutConfig::TryGetInfo(type);
    if (!info || !CanOfferAttachment(type, info->slot)) return false;
    *SlotOf(info->slot) = type;
    return true;
}

bool TryIncrementRank(Kind stat) {
    if (!IsStat(stat) || RankOf(stat) >= MaxRank(stat)) return false;
    ++RankOf(stat);
    return true;
}

} // namespace

void ResetRuntimeState() {
    run = {};
}

void StartNewRun(int requestedSeed) {
    // The shared stream is seeded afresh at every launch, and by the script driver's seed when it plays.
    const int seed = requestedSeed != 0 ? requestedSeed : static_cast<int>(Random::Stream().Next());
    // Replaces the whole run, so ranks, attachments and the pick count start empty at stage 1. A
    // drawn seed of 0 becomes 1, since 0 as an argument asks for a random seed.
    run = {.active = true, .seed = seed != 0 ? seed : 1};
    MarkStageReached(1);
}

void EnsureActive() {
    if (!run.active) StartNewRun();
}

void Abandon() {
    run.active = false;
}
bool IsActive() {
    return run.active;
}
int Seed() {
    return run.seed;
}
int CurrentStage() {
    return ClampStage(run.stage);
}

void SetCurrentStage(int stage) {
    // Has to come first: starting a run resets the stage to 1 and would overwrite the new one.
    EnsureActive();
    run.stage = ClampStage(stage);
    MarkStageReached(stage);
}

int BestStageReached() {
    return ClampStage(Preferences::GetInt(BestStageKey, 1));
}

void MarkStageReached(int stage) {
    if (ClampStage(stage) > BestStageReached()) Preferences::SaveInt(BestStageKey, ClampStage(stage));
}

int UpgradeCount() {
    return Clamp(run.upgradeCount, 0, MaxSelections);
}

// Each of stages 1 to 9 needs as many picks as its number. At stage 3 with two picks one is still
// owed; a jump from a fresh run to stage 5 owes five in a row; stage 10 asks for none.
bool HasUpgradeForCurrentStage() {
    return !RequiresUpgradeAtStage(CurrentStage()) || UpgradeCount() >= CurrentStage();
}

std::optional<Slot> TryGetAttachmentSlotForStage(int stage) {
    switch (stage) {
        case 1: return Slot::Module;
        case 4: return Slot::Magazine;
        case 7: return Slot::Underbarrel;
        default: return std::nullopt;
    }
}

Choices GetUpgradeChoices() {
    EnsureActive();
    if (HasUpgradeForCurrentStage()) return {};

    RandomStream random(ChoiceSeed());
    Choices choices;
    if (const std::optional<Slot> slot = TryGetAttachmentSlotForStage(CurrentStage())) {
        AddAttachmentChoices(random, choices, *slot);
    } else {
        // One draw from each group keeps the three offers varied. Before stage 6 the first group
        // can only give Cycle.
        AddRandomStatChoice(random, choices, OffenseUpgrades);
        AddRandomStatChoice(random, choices, BallisticsUpgrades);
        AddRandomStatChoice(random, choices, SurvivalUpgrades);
    }
    // Fills the gaps left by an exhausted group or by a slot with fewer than three fitting
    // attachments.
    while (choices.size() < ChoiceCount) {
        if (AddRandomStatChoice(random, choices, AllStatUpgrades)) continue;
        throw std::logic_error(fmt::format("Roguelike stage {} generated {} upgrade choices instead of three.",
                                           CurrentStage(), choices.size()));
    }
    return choices;
}

// The run has not changed since the offers were shown, so drawing them again gives the same list,
// and the choice must match one in kind, attachment and rank. The count rises only on success, so
// sending the same choice twice at a stage that owed one pick applies it once.
bool TryApplyUpgrade(const RoguelikeUpgradeChoice& choice) {
    const Choices offers = GetUpgradeChoices();
    if (std::find(offers.begin(), offers.end(), choice) == offers.end()) return false;
    const bool applied =
        choice.kind == Kind::Attachment ? TryEquipAttachment(choice.attachment) : TryIncrementRank(choice.kind);
    if (applied) ++run.upgradeCount;
    return applied;
}

bool IsRoguelikeAttachment(Type type) {
    return type != Type::Laser && type != Type::Repulsor;
}

Type GetEquipped(Slot slot) {
    const Type* held = SlotOf(slot);
    return held ? *held : Type::None;
}

int CurrentRank(Kind kind) {
    return IsStat(kind) ? RankOf(kind) : 0;
}

// One rank for Caliber, two for Armor and three for the other stats.
int MaxRank(Kind kind) {
    if (!IsStat(kind) || kind == Kind::Caliber) return 1;
    return kind == Kind::Armor ? 2 : 3;
}

int DamageBonus() {
    return RankOf(Kind::Caliber);
}
// Each rank keeps 88 percent of the cooldown before it, so three ranks leave about 0.68.
float FireCooldownMultiplier() {
    return Compounded(Kind::Cycle, 0.88f);
}
// Ranks add up rather than compound: three give 1.45.
float BulletSpeedMultiplier() {
    return 1 + Added(Kind::Velocity, 0.15f);
}
float RecoilMultiplier() {
    return 1 + Added(Kind::RecoilDrive, 0.12f);
}
int MaxHealth() {
    return 1 + RankOf(Kind::Armor);
}
// Compounds like the fire cooldown: three ranks give 0.512.
float ShieldRechargeMultiplier() {
    return Compounded(Kind::ShieldRecovery, 0.8f);
}
float ProjectileScaleMultiplier() {
    return 1 + Added(Kind::ProjectileScale, 0.16f);
}
// Zero without a rank, and 0.75 at the full three.
float RicochetChance() {
    return Added(Kind::RicochetChance, 0.25f);
}

} // namespace Wexmoral::Core::RoguelikeRunConfig
