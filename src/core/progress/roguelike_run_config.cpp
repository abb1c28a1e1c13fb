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
constexpr int FirstCaliberStage = 6;

constexpr Kind OffenseUpgrades[] = {Kind::Cycle, Kind::Caliber};
constexpr Kind BallisticsUpgrades[] = {Kind::Velocity, Kind::ProjectileScale, Kind::RicochetChance};
constexpr Kind SurvivalUpgrades[] = {Kind::RecoilDrive, Kind::Armor, Kind::ShieldRecovery};
constexpr Kind AllStatUpgrades[] = {Kind::Cycle,          Kind::Velocity, Kind::RecoilDrive,     Kind::Armor,
                                    Kind::ShieldRecovery, Kind::Caliber,  Kind::ProjectileScale, Kind::RicochetChance};

struct Run {
    bool active = false;
    int seed = 0;
    int stage = 1;
    int upgradeCount = 0;
    std::array<int, std::size(AllStatUpgrades)> ranks{}; ///< in the order of the kinds, from Caliber
    std::vector<Type> attachments;
};

Run run;

bool IsStat(Kind kind) {
    return kind >= Kind::Caliber && kind <= Kind::RicochetChance;
}
int& RankOf(Kind stat) {
    return run.ranks[static_cast<int>(stat) - static_cast<int>(Kind::Caliber)];
}
int ClampStage(int stage) {
    return Clamp(stage, 1, MaxStage);
}

float Added(Kind stat, float perRank) {
    return perRank * static_cast<float>(RankOf(stat));
}
float Compounded(Kind stat, float perRank) {
    return std::pow(perRank, static_cast<float>(RankOf(stat)));
}

std::uint32_t ChoiceSeed() {
    constexpr std::uint32_t Multiplier = 397;
    auto hash = static_cast<std::uint32_t>(run.seed);
    const auto mix = [&](auto value) { hash = (hash * Multiplier) ^ static_cast<std::uint32_t>(value); };
    mix(run.stage);
    mix(run.upgradeCount);
    for (const Slot slot : {Slot::Underbarrel, Slot::Module, Slot::Magazine}) mix(GetEquipped(slot));
    for (const int rank : run.ranks) mix(rank);
    return hash;
}

/// Every conflict involves the laser or the repulsor, which a run never has.
bool CanOfferAttachment(const CampaignAttachmentInfo& info) {
    if (info.type == Type::Ricochet && RankOf(Kind::RicochetChance) > 0) return false;
    return IsRoguelikeAttachment(info.type) && GetEquipped(info.slot) == Type::None;
}

bool CanOfferStat(Kind stat) {
    if (stat == Kind::Caliber && run.stage < FirstCaliberStage) return false;
    if (stat == Kind::RicochetChance && GetEquipped(Slot::Magazine) == Type::Ricochet) return false;
    return RankOf(stat) < MaxRank(stat);
}

bool ContainsKind(const Choices& choices, Kind kind) {
    return std::any_of(choices.begin(), choices.end(), [&](const auto& choice) { return choice.kind == kind; });
}

Choices AttachmentChoices(RandomStream& random, Slot slot) {
    Choices choices;
    for (const CampaignAttachmentInfo& info : CampaignLoadoutConfig::GetAllAttachments()) {
        if (info.slot == slot && CanOfferAttachment(info)) choices.push_back({Kind::Attachment, info.type});
    }
    for (int i = static_cast<int>(choices.size()); i > 1; --i) std::swap(choices[random.Int(0, i)], choices[i - 1]);
    if (choices.size() > ChoiceCount) choices.resize(ChoiceCount);
    return choices;
}

bool AddRandomStatChoice(RandomStream& random, Choices& choices, std::span<const Kind> pool) {
    std::vector<Kind> candidates;
    for (const Kind stat : pool) {
        if (CanOfferStat(stat) && !ContainsKind(choices, stat)) candidates.push_back(stat);
    }
    if (candidates.empty()) return false;
    const Kind stat = candidates[random.Int(0, static_cast<int>(candidates.size()))];
    choices.push_back({stat, Type::None, RankOf(stat) + 1});
    return true;
}

Choices StatChoices(RandomStream& random) {
    Choices choices;
    AddRandomStatChoice(random, choices, OffenseUpgrades);
    AddRandomStatChoice(random, choices, BallisticsUpgrades);
    AddRandomStatChoice(random, choices, SurvivalUpgrades);
    return choices;
}

} // namespace

void ResetRuntimeState() {
    run = {};
}

void StartNewRun(int requestedSeed) {
    const int seed = requestedSeed != 0 ? requestedSeed : static_cast<int>(Random::Stream().Next());
    run = {.active = true, .seed = seed != 0 ? seed : 1};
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
    return run.stage;
}

void SetCurrentStage(int stage) {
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
    return run.upgradeCount;
}

bool HasUpgradeForCurrentStage() {
    return !RequiresUpgradeAtStage(run.stage) || run.upgradeCount >= run.stage;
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
    const std::optional<Slot> slot = TryGetAttachmentSlotForStage(run.stage);
    Choices choices = slot ? AttachmentChoices(random, *slot) : StatChoices(random);
    while (choices.size() < ChoiceCount) {
        if (AddRandomStatChoice(random, choices, AllStatUpgrades)) continue;
        throw std::logic_error(fmt::format("Roguelike stage {} generated {} upgrade choices instead of three.",
                                           run.stage, choices.size()));
    }
    return choices;
}

bool TryApplyUpgrade(const RoguelikeUpgradeChoice& choice) {
    const Choices offers = GetUpgradeChoices();
    if (std::find(offers.begin(), offers.end(), choice) == offers.end()) return false;
    if (choice.kind == Kind::Attachment) {
        run.attachments.push_back(choice.attachment);
    } else {
        ++RankOf(choice.kind);
    }
    ++run.upgradeCount;
    return true;
}

bool IsRoguelikeAttachment(Type type) {
    return type != Type::Laser && type != Type::Repulsor;
}

Type GetEquipped(Slot slot) {
    for (const Type type : run.attachments) {
        if (CampaignLoadoutConfig::IsStoredAttachmentValid(slot, type)) return type;
    }
    return Type::None;
}

int CurrentRank(Kind kind) {
    return IsStat(kind) ? RankOf(kind) : 0;
}

int MaxRank(Kind kind) {
    if (!IsStat(kind) || kind == Kind::Caliber) return 1;
    return kind == Kind::Armor ? 2 : 3;
}

int DamageBonus() {
    return RankOf(Kind::Caliber);
}
float FireCooldownMultiplier() {
    return Compounded(Kind::Cycle, 0.88f);
}
float BulletSpeedMultiplier() {
    return 1 + Added(Kind::Velocity, 0.15f);
}
float RecoilMultiplier() {
    return 1 + Added(Kind::RecoilDrive, 0.12f);
}
int MaxHealth() {
    return 1 + RankOf(Kind::Armor);
}
float ShieldRechargeMultiplier() {
    return Compounded(Kind::ShieldRecovery, 0.8f);
}
float ProjectileScaleMultiplier() {
    return 1 + Added(Kind::ProjectileScale, 0.16f);
}
float RicochetChance() {
    return Added(Kind::RicochetChance, 0.25f);
}

} // namespace Wexmoral::Core::RoguelikeRunConfig
