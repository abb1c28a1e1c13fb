#include "combat/attachments/attachment_art.h"

#include <fmt/format.h>

#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/weapon/magazine_indicator.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_prefetch.h"
#include "engine/scene/world.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {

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

AttachmentArtInReach::AttachmentArtInReach() : prefetch(std::make_unique<SpritePrefetch>()) {}
AttachmentArtInReach::~AttachmentArtInReach() = default;

void AttachmentArtInReach::ReadAhead(PowerupType2D type) {
    if (held.contains(type) || std::ranges::count(reading, type) > 0) return;
    // One read at a time: a new one would take the place of the last.
    Take(true);
    reading = {type};
    prefetch->Start({AttachmentArtAddress(type)});
}

void AttachmentArtInReach::Take(bool wait) {
    if (reading.empty() || (!wait && !prefetch->IsReady())) return;
    // In the cache now: one that could not be read is read again below, which tells why.
    const std::vector<SpritePtr> read = prefetch->Finish();
    const std::vector<PowerupInventory2D*> inventories = World::FindAll<PowerupInventory2D>(Search::IncludeInactive);
    for (const PowerupType2D type : std::exchange(reading, {})) {
        SpritePtr sprite;
        try {
            sprite = Sprite::Load(AttachmentArtAddress(type));
        } catch (const ContentError& error) {
            // Without its picture the kind cannot be mounted, and the inventory says so when it is offered.
            Log::Error("[PowerupSpawner2D] {}", error.what());
            continue;
        }
        Renderer::Get().SendAhead(sprite->texture);
        for (PowerupInventory2D* inventory : inventories) inventory->attachmentSprites[type] = sprite;
        held[type] = std::move(sprite);
    }
}

void AttachmentArtInReach::GiveBackUnheld() {
    const std::vector<PowerupInventory2D*> inventories = World::FindAll<PowerupInventory2D>(Search::IncludeInactive);
    std::vector<PowerupType2D> unheld;
    // Named apart, not bound: the lambda captures it, which clang 14 refuses for a structured binding.
    for (const auto& entry : held) {
        const PowerupType2D type = entry.first;
        if (std::ranges::none_of(inventories,
                                 [&](const auto* inventory) { return inventory->GetMountedAttachment(type); }))
            unheld.push_back(type);
    }
    for (const PowerupType2D type : unheld) {
        held.erase(type);
        for (PowerupInventory2D* inventory : inventories) inventory->attachmentSprites.erase(type);
        Content::Get().ReleaseIfUnused<const Sprite>(AttachmentArtAddress(type));
    }
}

} // namespace Wexmoral::TwoD
