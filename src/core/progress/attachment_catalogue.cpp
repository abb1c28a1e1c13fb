/*
 * Holds the fixed table of attachments and the rules for combining them. Lookups search the table
 * by type and return pointers or spans into static data, which stay valid for the whole run. Slot
 * checks read the table, whereas chapter rewards and exclusions have their own lists here.
 */
#include "core/progress/attachment_catalogue.h"

#include <algorithm>
#include <array>

namespace Wexmoral::Core::CampaignLoadoutConfig {
namespace {

using enum CampaignAttachmentType;
using enum CampaignAttachmentSlot;

// The order of the rows is what GetAllAttachments returns. A row's slot also decides whether a
// saved attachment is still valid where it is stored, so moving one to another slot affects
// existing saves.
constexpr auto AttachmentInfos = std::to_array<CampaignAttachmentInfo>({
    {TripleShot, Underbarrel, 1, "三连发下挂", "三连发", "一次开火按节奏连续射出 3 发，不附送主枪第 4 发。"},
    {Shotgun, Underbarrel, 2, "霰弹下挂", "霰弹", "替换主射击；只从下挂口同时射出 3 颗散射弹。"},
    {RapidFire, Magazine, 4, "速射弹匣", "速射", "缩短真实射击冷却，适合连续轻点开火。"},
    {AdvancedShield, Module, 6, "高级护盾模块", "护盾",
     "生成 2 层护盾；有护盾时模块受保护，无盾时可被击落，掉落后只恢复普通护盾。"},
    {Laser, Module, 8, "激光模块", "激光", "无限使用；预警后发射贯穿光束，与冲击喇叭互斥。"},
    {Bayonet, Underbarrel, 10, "刺刀下挂", "刺刀", "4 点耐久；刀刃接触敌人即可造成近战伤害，也能破坏掩体。"},
    {Repulsor, Underbarrel, 12, "冲击喇叭", "冲击",
     "替换射击｜伤害 2｜无子弹。释放强击退扇形冲击波并产生巨大自身后坐；与激光、残响互斥。"},
    {Echo, Module, 14, "残响模块", "残响", "无限使用；首发实体弹后短延迟补射相同弹丸，同时最多一个残影。"},
    {Traction, Module, 18, "牵引模块", "牵引", "无限使用；反转完整射击后坐，使枪体朝枪口方向突进。"},
    {HeavyCore, Magazine, 20, "重芯弹匣", "重芯", "强化实体弹；与激光组合时光柱更粗，与冲击喇叭组合时射程更远。"},
    {Afterburn, Magazine, 22, "延燃弹匣", "延燃",
     "实体弹专用；极慢离膛并短暂滑行，延迟点火后在一秒内爆发到超高速。会替换激光或冲击喇叭。"},
    {Fragmentation, Magazine, 24, "裂片弹匣", "裂片",
     "实体弹专用；弹丸撞上建筑后分裂出两枚碎片，利用掩体制造侧向威胁。会替换激光或冲击喇叭。"},
    {Ricochet, Magazine, 26, "弹跳弹匣", "弹跳",
     "实体弹专用；弹丸碰到建筑后反弹一次，瞄准角度决定二次弹道。会替换激光或冲击喇叭。"},
});

// The position is the chapter minus one: Bayonet belongs to chapter 1, AdvancedShield to chapter
// 4. Reordering changes both what a chapter gives and what unlocks an attachment.
constexpr std::array ChapterRewards{Bayonet, Traction, RapidFire, AdvancedShield};

// Computed at compile time. Each reward is searched for behind those already placed, giving
// Bayonet, Traction, RapidFire, AdvancedShield, then TripleShot, Shotgun, Laser and so on. A
// reward that is repeated or has no row would not compile.
constexpr auto AttachmentDisplayOrder = [] {
    auto rows = AttachmentInfos;
    auto next = rows.begin();
    for (const CampaignAttachmentType reward : ChapterRewards) {
        const auto row = std::find_if(next, rows.end(), [&](const auto& info) { return info.type == reward; });
        // Rotating moves one row forward and shifts those before it by one, so the others keep
        // their order; a swap would not.
        std::rotate(next++, row, row + 1);
    }
    return rows;
}();

// Written from one side only: Laser excludes Afterburn, but asking with Afterburn first gives
// false. Call Conflict for an answer that holds both ways.
bool Excludes(CampaignAttachmentType type, CampaignAttachmentType other) {
    if (type == Repulsor) return IsShockHornModuleConflict(other) || ConflictsWithReplacementFire(other);
    return type == Laser && ConflictsWithReplacementFire(other);
}

} // namespace

std::span<const CampaignAttachmentInfo> GetAllAttachments() {
    return AttachmentInfos;
}
std::span<const CampaignAttachmentInfo> GetAttachmentsInUnlockOrder() {
    return AttachmentDisplayOrder;
}

const CampaignAttachmentInfo* TryGetInfo(CampaignAttachmentType type) {
    for (const CampaignAttachmentInfo& info : AttachmentInfos) {
        if (info.type == type) return &info;
    }
    return nullptr;
}

int UnlockChapterFor(CampaignAttachmentType type) {
    const auto reward = std::find(ChapterRewards.begin(), ChapterRewards.end(), type);
    return reward == ChapterRewards.end() ? 0 : static_cast<int>(reward - ChapterRewards.begin()) + 1;
}

CampaignAttachmentType RewardForChapter(int chapter) {
    return chapter >= 1 && chapter <= std::ssize(ChapterRewards) ? ChapterRewards[chapter - 1] : None;
}

std::string_view AttachmentLabel(CampaignAttachmentType type) {
    const CampaignAttachmentInfo* info = TryGetInfo(type);
    return info ? info->shortName : "空";
}

std::string_view SlotLabel(CampaignAttachmentSlot slot) {
    switch (slot) {
        case Underbarrel: return "枪口/下挂";
        case Overbarrel: return "隐藏槽";
        case Module: return "模块";
        case Magazine: return "弹匣";
    }
    return "槽位";
}

// None and unknown values have no row and so fit no slot. No row uses Overbarrel, so nothing is
// valid there.
bool IsStoredAttachmentValid(CampaignAttachmentSlot slot, CampaignAttachmentType type) {
    const CampaignAttachmentInfo* info = TryGetInfo(type);
    return info && info->slot == slot;
}

bool ConflictsWithReplacementFire(CampaignAttachmentType type) {
    return type == Afterburn || type == Fragmentation || type == Ricochet;
}
bool IsShockHornModuleConflict(CampaignAttachmentType type) {
    return type == Echo || type == Laser;
}
// HeavyCore counts as a bullet magazine yet goes with both Laser and Repulsor; RapidFire is a
// magazine but not counted.
bool IsPhysicalBulletMagazine(CampaignAttachmentType type) {
    return type == HeavyCore || ConflictsWithReplacementFire(type);
}
bool Conflict(CampaignAttachmentType a, CampaignAttachmentType b) {
    return Excludes(a, b) || Excludes(b, a);
}

} // namespace Wexmoral::Core::CampaignLoadoutConfig
