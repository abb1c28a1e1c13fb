/*
 * Builds the scene objects for falling pickups and their warnings, along with the spawner that
 * holds their sprites. BuildPicture makes the part that both share, a ring with an icon and its
 * outline as named children, and TintPickup later finds those children by the same names.
 * BuildPickup adds the trail, the physics and the pickup component on top. DrawPickupsAhead uses
 * the same sprite addresses as the spawner, so that what is drawn ahead is what a pickup will
 * show.
 */
#include "combat/attachments/pickup_template.h"

#include <fmt/core.h>

#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/attachments/powerup_spawner.h"
#include "engine/content/content.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Color UnderbarrelSlotColor{1.7f, 0.45f, 0.45f};
constexpr Color ModuleSlotColor{0.4f, 0.9f, 1.7f};
constexpr Color MagazineSlotColor{1.75f, 1.45f, 0.38f};
constexpr Color IconColor{0.88f, 0.93f, 0.98f};
constexpr Color IconOutlineColor{0.025f, 0.07f, 0.12f, 0.88f};

constexpr const char* IconObjectName = "Icon";
constexpr const char* IconOutlineObjectName = "IconOutline";
constexpr const char* FallbackRingName = "RuntimePowerupPickupTexture";
constexpr std::string_view RingSprite = "art/pickups/PickupRing";
constexpr float IconScale = 0.72f;
// The outline is the icon's own sprite drawn slightly larger beneath it, so it shows as a thin
// rim.
constexpr float IconOutlineScale = 0.79f;

// Of the ring. The outline and the icon follow it.
constexpr int WarningOrder = 4;
// The layers of a warning take orders 4, 5 and 6 and those of a pickup 7, 8 and 9, so a pickup
// covers a warning as a whole.
constexpr int PickupOrder = 7;

std::shared_ptr<Sprite> DrawFallbackRing() {
    constexpr int Size = 64;
    const auto texture = std::make_shared<Texture>(FallbackRingName, Size, Size);
    texture->filter = TextureFilter::Bilinear;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Measured from the pixel's centre, hence the half, to the middle of the texture at
            // (32, 32). This keeps the ring symmetric.
            const float distance = Distance({x + 0.5f, y + 0.5f}, Vec2::Splat(Size / 2));
            // Full strength at 21 pixels from the middle, fading to nothing 2.6 pixels to either
            // side: about 0.59 at 22.3, and 0 at 23.6.
            const float ring = std::pow(Clamp01(1 - std::abs(distance - 21) / 2.6f), 0.75f);
            // A faint disc inside the ring: 0.28 in the middle, about 0.05 at 14 pixels and
            // nothing from 28 on, short of the texture's edge at 32.
            const float glow = 0.28f * std::pow(Clamp01(1 - distance / 28), 2.4f);
            texture->EditRow(y)[x] = Pixel::From(Color::White.WithAlpha(ring + glow));
        }
    }
    return Sprite::Create(FallbackRingName, texture, Size);
}

SceneObject& BuildPicture(std::string name, PowerupType2D type, int order, const PickupSettings& settings,
                          SceneObject* parent) {
    SpritePtr ring = settings.pickupSprite;
    // Goes through the content cache under a fixed name, so pickups without a sprite can share one
    // drawn ring.
    if (!ring) ring = Content::Get().Cached<Sprite>(FallbackRingName, DrawFallbackRing);
    const auto icon = settings.powerupIconSprites.find(type);

    SceneObject& object = SceneObject::Create(std::move(name), parent);
    object.Add<SpriteRenderer>(ring, order, settings.pickupMaterial);
    for (const auto& [layer, scale] :
         {std::pair(IconOutlineObjectName, IconOutlineScale), {IconObjectName, IconScale}}) {
        SceneObject& child = object.CreateChild(layer);
        child.SetLocalScale(scale);
        // The order is raised before use, so the outline lands one above the ring and the icon
        // above that.
        child.Add<SpriteRenderer>(icon != settings.powerupIconSprites.end() ? icon->second : ring, ++order);
    }
    return object;
}

std::string IconAddress(PowerupType2D type) {
    // Built on the kind's name, so a renamed kind needs its art renamed too.
    return fmt::format("art/pickups/PickupIcon_{}", AttachmentKinds::NameOf(type));
}

void AddTrail(SceneObject& pickup) {
    auto& trail = pickup.Add<TrailRenderer>();
    trail.material = NeonMaterials::Trail();
    trail.sortingOrder = 4;
    trail.time = 0.34f;
    trail.SetWidth(0.22f, 0.02f);
    trail.minVertexDistance = 0.04f;
    trail.capVertices = 2;
    // Added silent: the trail leaves nothing until its emission is switched on.
    trail.emitting = false;
    trail.Clear();
}

} // namespace

Color SlotColorFor(PowerupType2D type) {
    const auto profile = AttachmentColliderProfiles2D::TryGet(type);
    if (!profile) return Color::White;
    if (profile->slot == AttachmentSlot2D::Underbarrel) return UnderbarrelSlotColor;
    // Whatever is neither underbarrel nor optic takes the magazine's colour.
    return profile->slot == AttachmentSlot2D::Optic ? ModuleSlotColor : MagazineSlotColor;
}

void TintPickup(SceneObject& pickup, Color ringColor, float iconAlpha) {
    pickup.Get<SpriteRenderer>()->color = ringColor;
    // The children are used unchecked, so the object has to come from BuildPicture.
    pickup.FindChild(IconOutlineObjectName)->Get<SpriteRenderer>()->color = IconOutlineColor.Faded(iconAlpha);
    pickup.FindChild(IconObjectName)->Get<SpriteRenderer>()->color = IconColor.Faded(iconAlpha);
}

SceneObject& BuildPickupWarning(PowerupType2D type, const PickupSettings& settings, SceneObject* parent) {
    SceneObject& warning = BuildPicture("PowerupWarning", type, WarningOrder, settings, parent);
    // Position and scale are left as created. The caller has to place the warning.
    TintPickup(warning, SlotColorFor(type).WithAlpha(0.46f), 0.62f);
    return warning;
}

PowerupPickup2D& BuildPickup(PowerupType2D type, Vec2 position, const PickupSettings& settings, SceneObject* parent) {
    SceneObject& object =
        BuildPicture(fmt::format("Powerup_{}", AttachmentKinds::NameOf(type)), type, PickupOrder, settings, parent);
    object.SetPosition(position);
    object.SetLocalScale(settings.pickupScale);
    AddTrail(object);

    auto& body = object.Add<RigidBody>();
    body.gravityScale = settings.fallGravityScale;
    body.linearDrag = settings.fallDrag;
    body.continuous = true;
    // Keeps the icon upright when the pickup bumps into something.
    body.freezeRotation = true;
    object.Add<CircleCollider>(settings.solidRadius);
    // The trigger sits on a child and by default reaches further than the solid circle, 0.72
    // against 0.42, so a fighter can touch it before bumping into the pickup itself.
    object.CreateChild("PickupTrigger").Add<CircleCollider>(settings.triggerRadius, true);

    auto& pickup = object.Add<PowerupPickup2D>();
    // The slot colour is handed to the component. Nothing is tinted here, unlike in
    // BuildPickupWarning.
    pickup.Initialize(type, SlotColorFor(type));
    return pickup;
}

PowerupSpawner2D& BuildPowerupSpawner() {
    auto& spawner = SceneObject::Create("PowerupSpawner2D").Add<PowerupSpawner2D>();
    spawner.pickups.pickupSprite = Sprite::Load(RingSprite);
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All())
        spawner.pickups.powerupIconSprites[kind.type] = Sprite::Load(IconAddress(kind.type));
    return spawner;
}

void DrawPickupsAhead(Renderer::SceneKind scene) {
    // The spawner's pickups have no material of their own.
    const auto plain = std::make_shared<Material>(Shader::Default());
    Renderer::Get().DrawAheadOver(plain, std::string(RingSprite), scene);
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All())
        Renderer::Get().DrawAheadOver(plain, IconAddress(kind.type), scene);
}

} // namespace Wexmoral::TwoD
