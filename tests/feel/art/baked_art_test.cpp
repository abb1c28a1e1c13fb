/*
 * Loads each attachment's sprite and compares the bounds of its physics shape with a fixed size
 * and centre. It guards the agreement between the pictures and the collider boxes, so a changed
 * picture needs its row here checked too.
 */
#include "engine/render/sprite.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

using BakedArtTest = EngineTest;

// Colliders are stretched to these boxes, so a picture that strays from its box is hit where nothing shows.
TEST_F(BakedArtTest, EachAttachmentIsOneIslandThatFillsItsColliderBox) {
    // Centres are measured from the sprite's origin. "Mount_Bayonet", 0.719 wide around -0.023,
    // reaches from about -0.383 to 0.337 in x.
    const struct {
        std::string name;
        Vec2 size, center;
    } cases[] = {
        {"Mount_TripleShot", {0.781f, 0.203f}, {0.008f, 0.031f}},
        {"Mount_Shotgun", {0.781f, 0.297f}, {0.008f, 0.016f}},
        {"Mount_AdvancedShield", {0.609f, 0.281f}, {0.031f, 0.039f}},
        {"Mount_Laser", {0.797f, 0.203f}, {0.016f, 0.031f}},
        {"Mount_Bayonet", {0.719f, 0.203f}, {-0.023f, 0.047f}},
        {"Mount_Repulsor", {0.766f, 0.297f}, {0.031f, 0.016f}},
        {"Mount_Echo", {0.688f, 0.313f}, {0.008f, 0.039f}},
        {"Mount_Traction", {0.75f, 0.266f}, {0.023f, -0.016f}},
        {"GunGrip_Base", {0.164f, 0.258f}, {0, 0.016f}},
        {"GunGrip_RapidFire", {0.195f, 0.352f}, {0, -0.023f}},
        {"GunGrip_HeavyCore", {0.242f, 0.305f}, {0, 0.008f}},
        {"GunGrip_Afterburn", {0.18f, 0.336f}, {0, -0.008f}},
        {"GunGrip_Fragmentation", {0.195f, 0.305f}, {0, 0.008f}},
        {"GunGrip_Ricochet", {0.18f, 0.297f}, {0, 0.012f}},
    };
    for (const auto& [name, size, center] : cases) {
        SCOPED_TRACE(name);
        const SpritePtr sprite = Sprite::Load("art/fighter/" + name);
        EXPECT_EQ(sprite->physicsShapes.size(), 1u);
        // A failed `EXPECT_EQ` does not stop the test, so `at` is used to throw on an empty list
        // where `[0]` would be undefined.
        const Rect bounds = BoundsOf(sprite->physicsShapes.at(0));
        EXPECT_VEC_NEAR(bounds.Size(), size, 0.01f);
        EXPECT_VEC_NEAR(bounds.Center(), center, 0.005f);
    }
}

} // namespace
} // namespace Wexmoral
