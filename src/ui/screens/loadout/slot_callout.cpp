/*
 * Works out a bent line from a button to its mount and builds it from two glow lines, two core
 * lines and two dots. The geometry is fixed at construction; afterwards only the colours change,
 * through RefreshCalloutStyle and SetColors.
 */
#include "ui/screens/loadout/slot_callout.h"

namespace Wexmoral::UI {
namespace {

struct Colors {
    Color glow, core, dot;
};
constexpr Colors Resting{{0.24f, 0.68f, 1, 0.16f}, {0.48f, 0.9f, 1, 0.62f}, {0.62f, 0.95f, 1, 0.74f}};
constexpr Colors Lit{{0.46f, 0.92f, 1, 0.34f}, {0.78f, 1, 1, 0.96f}, {0.82f, 1, 1, 0.98f}};

/// How far the line starts from the button's centre (8 units outside a 92-unit button), and bends before the mount.
constexpr float LeaderOffset = 54;
constexpr float GlowThickness = 9, CoreThickness = 2.5f;
constexpr Vec2 BendDotSize{7, 7}, MountDotSize{10, 10};

void Tint(Image* image, Color color) {
    // A null image is skipped.
    if (image) image->color = color;
}

} // namespace

SlotCallout::SlotCallout(UiRect& parent, Core::CampaignAttachmentSlot slot, Vec2 buttonCenter, Vec2 mount) {
    // The sign points from the button towards the mount. A button at {-315, 128} with its mount at
    // {-88, 40} gives a level part from x -261 to -142, then the slant. For a mount to the left,
    // both offsets are mirrored. Centre and mount should be at least 108 units apart in x, or the
    // level part would run backwards.
    const float offset = buttonCenter.x <= mount.x ? LeaderOffset : -LeaderOffset;
    const Vec2 start{buttonCenter.x + offset, buttonCenter.y};
    const Vec2 bend{mount.x - offset, buttonCenter.y};
    const auto name = [slot](const char* part) { return std::string(NameOf(slot)) + "_Callout" + part; };

    HorizontalGlow = Widgets::CreateLine(parent, name("HorizontalGlow"), start, bend, GlowThickness);
    HorizontalCore = Widgets::CreateLine(parent, name("HorizontalCore"), start, bend, CoreThickness);
    DiagonalGlow = Widgets::CreateLine(parent, name("DiagonalGlow"), bend, mount, GlowThickness);
    DiagonalCore = Widgets::CreateLine(parent, name("DiagonalCore"), bend, mount, CoreThickness);
    BendDot = Widgets::CreateImage(parent, name("BendDot"), {.size = BendDotSize, .position = bend});
    MountDot = Widgets::CreateImage(parent, name("MountDot"), {.size = MountDotSize, .position = mount});
    // The callout begins in its resting colours, before any slot is selected.
    RefreshCalloutStyle(false);
}

void SlotCallout::SetColors(Color glow, Color core, Color dot) {
    for (Image* line : {HorizontalGlow, DiagonalGlow}) Tint(line, glow);
    for (Image* line : {HorizontalCore, DiagonalCore}) Tint(line, core);
    for (Image* marker : {BendDot, MountDot}) Tint(marker, dot);
}

void SlotCallout::RefreshCalloutStyle(bool selected) {
    const Colors& colors = selected ? Lit : Resting;
    SetColors(colors.glow, colors.core, colors.dot);
}

} // namespace Wexmoral::UI
