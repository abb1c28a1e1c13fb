#include "ui/screens/loadout/slot_callout.h"

namespace Wexmoral::UI {
namespace {

struct Colors {
    Color glow, core, dot;
};
constexpr Colors Resting{{0.24f, 0.68f, 1, 0.16f}, {0.48f, 0.9f, 1, 0.62f}, {0.62f, 0.95f, 1, 0.74f}};
constexpr Colors Lit{{0.46f, 0.92f, 1, 0.34f}, {0.78f, 1, 1, 0.96f}, {0.82f, 1, 1, 0.98f}};

/// How far the line starts from the button's centre, and bends before the mount.
constexpr float LeaderOffset = 54;
constexpr float GlowThickness = 9, CoreThickness = 2.5f;
constexpr Vec2 BendDotSize{7, 7}, MountDotSize{10, 10};

} // namespace

SlotCallout::SlotCallout(UiRect& parent, Core::CampaignAttachmentSlot slot, Vec2 buttonCenter, Vec2 mount) {
    const float offset = buttonCenter.x <= mount.x ? LeaderOffset : -LeaderOffset;
    const Vec2 start{buttonCenter.x + offset, buttonCenter.y};
    const Vec2 bend{mount.x - offset, buttonCenter.y};
    const std::string name = std::string(NameOf(slot)) + "_Callout";

    glows[0] = Widgets::CreateLine(parent, name + "HorizontalGlow", start, bend, GlowThickness);
    cores[0] = Widgets::CreateLine(parent, name + "HorizontalCore", start, bend, CoreThickness);
    glows[1] = Widgets::CreateLine(parent, name + "DiagonalGlow", bend, mount, GlowThickness);
    cores[1] = Widgets::CreateLine(parent, name + "DiagonalCore", bend, mount, CoreThickness);
    dots[0] = Widgets::CreateImage(parent, name + "BendDot", {.size = BendDotSize, .position = bend});
    dots[1] = Widgets::CreateImage(parent, name + "MountDot", {.size = MountDotSize, .position = mount});
    SetSelected(false);
}

void SlotCallout::SetSelected(bool selected) {
    const Colors& colors = selected ? Lit : Resting;
    for (Image* glow : glows) glow->color = colors.glow;
    for (Image* core : cores) core->color = colors.core;
    for (Image* dot : dots) dot->color = colors.dot;
}

} // namespace Wexmoral::UI
