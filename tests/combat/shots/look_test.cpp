/*
 * Lays out every attachment and every pickup in a grid, draws them to pictures and probes a few
 * pixels where something bright has to be. The probes only catch a missing object; whether it
 * looks right is left to whoever opens the pictures. Time runs before each picture, so the objects
 * are drawn in play and not in their first frame.
 */
#include "combat/attachments/powerup_spawner.h"
#include "combat/shots/shots_test.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

/// Sheets of everything, to be looked at. Each cell must show something.
class ShotsLookTest : public ShotsTest {
protected:
    // Four cells make a row, filled from the top left: index 5 is column 1 of row 1, at (-2.1,
    // 1.2).
    static Vec2 Cell(int index) { return {-6.3f + 4.2f * (index % 4), 3.6f - 2.4f * (index / 4)}; }

    float BrightnessAt(const Texture& picture, Vec2 world) const {
        const Vec2 pixel = camera->WorldToScreen(world);
        // Takes the strongest channel, so a pure red or blue counts as bright as white.
        return picture.At(RoundToInt(pixel.x), RoundToInt(pixel.y)).ToColor().MaxChannel();
    }
};

TEST_F(ShotsLookTest, EveryAttachmentMountedMirroredAndFiring) {
    std::vector<GunPlayer2D*> guns;
    for (int cell = 0; const auto& kind : AttachmentColliderProfiles2D::All()) {
        for (const bool mirrored : {false, true}) {
            GunPlayer2D& gun = Gun(cell % 4, Cell(cell) + Vec2{mirrored ? -0.6f : 0.6f, mirrored ? -0.4f : 0.4f});
            gun.SetVisualMirrored(mirrored);
            Inventory(gun).ApplyInitialCampaignAttachment(kind.type);
            // Keeps the guns alive when they all fire close together further down.
            gun.Health().SetInvincible(true);
            guns.push_back(&gun);
        }
        ++cell;
    }
    RunSeconds(1);
    const auto picture = DrawPicture("attachments_mounted");
    for (const GunPlayer2D* gun : guns)
        EXPECT_GT(BrightnessAt(*picture, gun->Object().Position() + Vec2{0, BarrelY}), 0.1f);

    for (GunPlayer2D* gun : guns) EXPECT_TRUE(gun->FireForAI(0.5f));
    RunFrames(6);
    DrawPicture("attachments_firing");
}

TEST_F(ShotsLookTest, EveryPickup) {
    const PickupSettings& settings = BuildPowerupSpawner().pickups;
    int cell = 0;
    for (const auto& kind : AttachmentColliderProfiles2D::All()) {
        BuildPickup(kind.type, Cell(cell), settings, nullptr);
        // The warning shares its pickup's cell, 1.5 units to the right, and only then does the
        // index move on.
        BuildPickupWarning(kind.type, settings, nullptr).SetPosition(Cell(cell++) + Vec2{1.5f, 0});
    }
    // One more pickup, built with default settings, goes into the next free cell and is probed
    // like the rest.
    BuildPickup(Laser, Cell(cell), {}, nullptr);
    RunSeconds(0.6);
    const auto picture = DrawPicture("pickups");
    for (const SceneObject* object : World::Get().Roots()) {
        if (!object->Name().starts_with("Powerup_")) continue;
        float brightest = 0;
        // Samples a short line to the right of the centre and keeps the brightest point, since a
        // single pixel could fall into a dark gap of the drawing.
        for (float x = 0.3f; x < 0.5f; x += 0.02f)
            brightest = std::max(brightest, BrightnessAt(*picture, object->Position() + Vec2{x, 0}));
        EXPECT_GT(brightest, 0.5f) << object->Name();
    }
}

} // namespace
} // namespace Wexmoral::TwoD
