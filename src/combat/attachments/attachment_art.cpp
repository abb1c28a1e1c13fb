#include "combat/attachments/attachment_art.h"

#include <fmt/format.h>

#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/magazine_indicator.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

/// A magazine's surface is cut from its grip, and goes with it.
void LetGoOfSurfaceOf(PowerupType2D type) {
    if (!AttachmentColliderProfiles2D::Get(type).ShowsMountRenderer())
        MagazineIndicator::LetGoOfSurfaceOf(Sprite::NameOf(AttachmentArtAddress(type)));
}

} // namespace

std::string AttachmentArtAddress(PowerupType2D type) {
    const std::string_view name = AttachmentKinds::NameOf(type);
    return AttachmentColliderProfiles2D::Get(type).ShowsMountRenderer() ? fmt::format("art/fighter/Mount_{}", name)
                                                                        : fmt::format("art/fighter/GunGrip_{}", name);
}

std::vector<std::string> AttachmentArtAddresses() {
    std::vector<std::string> addresses;
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All())
        addresses.push_back(AttachmentArtAddress(kind.type));
    return addresses;
}

void DrawAttachmentArtAhead(Renderer::SceneKind scene) {
    // The gun's parts share its body's program, a magazine's bar over its grip's surface too.
    const MaterialPtr gun = NeonMaterials::Player();
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) {
        const std::string address = AttachmentArtAddress(kind.type);
        Renderer::Get().DrawAheadOver(gun, address, scene);
        if (kind.ShowsMountRenderer()) continue;
        Renderer::Get().DrawAheadOver(
            gun, [address] { return MagazineIndicator::MakeSurface(*Sprite::Read(address))->texture; }, scene);
    }
}

AttachmentArtInReach::AttachmentArtInReach() = default;
AttachmentArtInReach::~AttachmentArtInReach() = default;

PictureInReach& AttachmentArtInReach::PictureOf(PowerupType2D type) {
    // A share a frame: the kind shows once its pickup has fallen and been taken, and the warning lasts many frames.
    return pictures.try_emplace(type, AttachmentArtAddress(type), PictureInReach::Sending::InShares).first->second;
}

void AttachmentArtInReach::ReadAhead(PowerupType2D type) {
    if (handed.contains(type) || std::ranges::count(reading, type) > 0) return;
    // Still held by what shows it since it was let go of, it is handed over as it is.
    PictureOf(type).ReadAhead();
    reading.push_back(type);
}

void AttachmentArtInReach::Take(bool wait) {
    std::vector<PowerupType2D> read;
    for (const PowerupType2D type : reading) {
        if (wait || PictureOf(type).IsRead()) read.push_back(type);
    }
    if (read.empty()) return;
    const std::vector<PowerupInventory2D*> inventories = World::FindAll<PowerupInventory2D>(Search::IncludeInactive);
    for (const PowerupType2D type : read) {
        std::erase(reading, type);
        SpritePtr sprite;
        try {
            sprite = PictureOf(type).Take();
        } catch (const ContentError& error) {
            // Without its picture the kind cannot be mounted, and the inventory says so when it is offered.
            Log::Error("[PowerupSpawner2D] {}", error.what());
            continue;
        }
        if (!sprite) {
            Log::Error("[PowerupSpawner2D] The content has no picture '{}'", AttachmentArtAddress(type));
            continue;
        }
        for (PowerupInventory2D* inventory : inventories) inventory->attachmentSprites[type] = sprite;
        handed[type] = std::move(sprite);
    }
}

void AttachmentArtInReach::GiveBackUnheld(std::span<const PowerupType2D> announced) {
    // A kind whose warning was cleared away as it was read goes with the rest.
    Take(false);
    const std::vector<GunPlayer2D*> guns = GunPlayer2D::ActiveInstances();
    const auto heldByALiveGun = [&](PowerupType2D type) {
        return std::ranges::any_of(guns, [type](const GunPlayer2D* gun) {
            const auto* inventory = gun->Object().Get<PowerupInventory2D>();
            return inventory && !gun->Health().IsDead() && inventory->GetMountedAttachment(type);
        });
    };
    std::vector<PowerupType2D> unheld;
    for (const auto& entry : handed) {
        const PowerupType2D type = entry.first;
        if (std::ranges::count(announced, type) == 0 && !heldByALiveGun(type)) unheld.push_back(type);
    }
    if (!unheld.empty()) {
        const std::vector<PowerupInventory2D*> inventories =
            World::FindAll<PowerupInventory2D>(Search::IncludeInactive);
        for (const PowerupType2D type : unheld) {
            handed.erase(type);
            for (PowerupInventory2D* inventory : inventories) inventory->attachmentSprites.erase(type);
        }
    }
    // A mount that was knocked off still shows its picture as it fades, and holds it until it is gone.
    for (auto& entry : pictures) {
        const PowerupType2D type = entry.first;
        if (handed.contains(type) || std::ranges::count(reading, type) > 0) continue;
        entry.second.GiveBack();
        LetGoOfSurfaceOf(type);
    }
}

void LetGoOfMagazinePictures() {
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) LetGoOfSurfaceOf(kind.type);
    MagazineIndicator::LetGoOfBar();
}

} // namespace Wexmoral::TwoD
