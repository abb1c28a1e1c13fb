/*
 * Checks the loadout icons that are painted in code, pixel by pixel. One test covers what they
 * share: name, size, filter, pivot, pure white or clear pixels, and one sprite per icon however
 * often it is asked for. The other samples chosen points of five icons, to show that shapes stand
 * where they should and that holes are really open.
 */
#include "ui/screens/loadout/loadout_icons.h"

#include <ranges>

#include "support/engine_test.h"

namespace Wexmoral::UI {
namespace {

using Slot = Core::CampaignAttachmentSlot;
using LoadoutIconsTest = EngineTest;

constexpr Pixel White{255, 255, 255, 255};
constexpr Pixel Clear{};

struct Point {
    int x, y;
};

TEST_F(LoadoutIconsTest, EachIconIsPaintedOnceAsAHardWhiteShapeThatTheImageTints) {
    // The order matters, as later checks take the module, overbarrel and lock icons by their
    // index: 0, 1 and 4.
    const std::pair<const char*, SpritePtr> icons[] = {
        {"LoadoutSlot_Module", LoadoutIcons::SlotIconFor(Slot::Module)},
        {"LoadoutSlot_Overbarrel", LoadoutIcons::SlotIconFor(Slot::Overbarrel)},
        {"LoadoutSlot_Magazine", LoadoutIcons::SlotIconFor(Slot::Magazine)},
        {"LoadoutSlot_Underbarrel", LoadoutIcons::SlotIconFor(Slot::Underbarrel)},
        {"LoadoutIcon_Lock", LoadoutIcons::LockIcon()},
        {"LoadoutIcon_Plus", LoadoutIcons::PlusIcon()},
    };
    for (const auto& [name, icon] : icons) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->texture->name, name);
        EXPECT_EQ(icon->texture->Size(), Vec2(64, 64));
        EXPECT_EQ(icon->texture->filter, TextureFilter::Bilinear);
        // The 64 pixels of the texture span one unit, so an icon measures 1 x 1 in the scene.
        EXPECT_EQ(icon->Size(), Vec2(1, 1));
        EXPECT_EQ(icon->pivot, Vec2::Half);
        for (int y = 0; y < 64; ++y) {
            // Only these two values may occur, so an edge has no half-transparent pixels. White
            // takes on any tint unchanged, which a grey pixel would darken.
            for (const Pixel pixel : icon->texture->Row(y)) ASSERT_TRUE(pixel == White || pixel == Clear);
        }
    }
    // Compares sprites, not pixels: a second request must return the one already painted.
    EXPECT_EQ(LoadoutIcons::SlotIconFor(Slot::Module), icons[0].second);
    EXPECT_EQ(LoadoutIcons::LockIcon(), icons[4].second);
    // The same optic, in a sprite of its own.
    for (int y = 0; y < 64; ++y) {
        ASSERT_TRUE(std::ranges::equal(icons[0].second->texture->Row(y), icons[1].second->texture->Row(y)));
    }
}

TEST_F(LoadoutIconsTest, HolesAreCutThroughWhatWasPaintedBefore) {
    struct Case {
        SpritePtr icon;
        // Rows count upwards: the lock's body is sampled at row 28, the inside of its shackle at
        // 42 and the top of the arch at 48.
        std::vector<Point> painted, clear;
    };
    for (const auto& [icon, painted, clear] : {
             // The lens ring is cut through the bar under it.
             Case{LoadoutIcons::SlotIconFor(Slot::Module), {{32, 45}, {26, 38}, {32, 20}}, {{32, 40}, {30, 38}}},
             // The shackle is an arch over the body, empty inside.
             Case{LoadoutIcons::LockIcon(), {{32, 28}, {22, 36}, {32, 48}}, {{32, 42}, {10, 28}}},
             Case{LoadoutIcons::PlusIcon(), {{32, 32}, {21, 32}, {32, 43}}, {{24, 24}, {40, 40}, {0, 0}}},
             Case{LoadoutIcons::SlotIconFor(Slot::Underbarrel), {{20, 32}, {50, 33}, {28, 20}}, {{50, 40}, {20, 45}}},
             Case{LoadoutIcons::SlotIconFor(Slot::Magazine), {{32, 14}, {32, 39}}, {{10, 50}, {50, 10}}},
         }) {
        SCOPED_TRACE(icon->name);
        for (const auto [x, y] : painted) EXPECT_EQ(icon->texture->At(x, y), White) << x << ", " << y;
        // Compares the whole pixel, so a hole must match the clear value in its colour channels as
        // well as in alpha.
        for (const auto [x, y] : clear) EXPECT_EQ(icon->texture->At(x, y), Clear) << x << ", " << y;
    }
}

} // namespace
} // namespace Wexmoral::UI
