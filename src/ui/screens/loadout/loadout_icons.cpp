/*
 * Paints the slot, lock and plus icons from simple shapes on a 64-pixel texture, and has the
 * attachment icons drawn by AttachmentIconArt2D. Both ways go through the content cache, keyed by
 * a name built from the type or slot, so a drawing function runs only when the cache lacks its
 * icon.
 */
#include "ui/screens/loadout/loadout_icons.h"

#include "engine/content/content.h"
#include "engine/render/painter.h"
#include "feel/art/attachment_icon_art_2d.h"

namespace Wexmoral::UI::LoadoutIcons {
namespace {

constexpr int IconPixels = 64;
constexpr Brush Paint = Brush::Hard(Color::White);
constexpr Brush Hole = Brush::Hard(Color::Clear);

// Joins neighbouring points with capsules whose radius is half the thickness, so the padlock's
// five points give four capsules. One point draws nothing, and an empty list isn't allowed, as the
// loop would step past its end.
void Stroke(Painter& painter, std::initializer_list<Vec2> points, float thickness) {
    for (auto from = points.begin(); from + 1 != points.end(); ++from) {
        painter.Capsule(from[0], from[1], thickness / 2, Paint);
    }
}

void DrawOptic(Painter& painter) {
    painter.Box({18, 24, 28, 12}, Paint);
    Stroke(painter, {{21, 38}, {43, 38}}, 5);
    painter.Disk({32, 40}, 8, Paint);
    // Has to follow the white disk: it clears the middle, along with the bar behind it, and leaves
    // a ring 4 pixels wide.
    painter.Disk({32, 40}, 4, Hole);
    painter.Box({14, 18, 36, 5}, Paint);
}

void DrawUnderbarrel(Painter& painter) {
    painter.Box({13, 28, 26, 10}, Paint);
    Stroke(painter, {{39, 33}, {55, 33}}, 4);
    Stroke(painter, {{22, 25}, {34, 14}}, 3);
    Stroke(painter, {{28, 25}, {40, 14}}, 3);
}

void DrawMagazine(Painter& painter) {
    Stroke(painter, {{24, 12}, {40, 16}}, 6);
    Stroke(painter, {{22, 17}, {42, 24}}, 6);
    Stroke(painter, {{21, 24}, {41, 33}}, 6);
    Stroke(painter, {{21, 31}, {38, 43}}, 6);
}

void DrawPadlock(Painter& painter) {
    Stroke(painter, {{22, 31}, {22, 42}, {32, 49}, {42, 42}, {42, 31}}, 4);
    // Spans y 18 to 38 and so covers the feet of the shackle, which start at 31.
    painter.Box({18, 18, 28, 20}, Paint);
}

void DrawPlus(Painter& painter) {
    Stroke(painter, {{20, 32}, {44, 32}}, 5);
    Stroke(painter, {{32, 20}, {32, 44}}, 5);
}

SpritePtr Icon(const std::string& name, void (*draw)(Painter&)) {
    // The name alone identifies the picture, so two drawings must never share one. Lock and Plus
    // have the same prefix as the attachment icons, which means that no attachment type may bear
    // either name.
    return Content::Get().Cached<const Sprite>(name, [&] {
        const auto texture = std::make_shared<Texture>(name, IconPixels, IconPixels);
        texture->filter = TextureFilter::Bilinear;
        Painter painter(*texture);
        draw(painter);
        return Sprite::Create(name, texture, IconPixels);
    });
}

} // namespace

SpritePtr AttachmentIconFor(Core::CampaignAttachmentType type) {
    const std::string name = "LoadoutIcon_" + std::string(NameOf(type));
    return Content::Get().Cached<const Sprite>(name, [&] { return AttachmentIconArt2D::CreateSprite(type, name); });
}

SpritePtr SlotIconFor(Core::CampaignAttachmentSlot slot) {
    using enum Core::CampaignAttachmentSlot;
    // The optic also stands for any slot that is neither Magazine nor Underbarrel, so a new slot
    // would show it until it gets a drawing.
    return Icon("LoadoutSlot_" + std::string(NameOf(slot)), slot == Magazine      ? DrawMagazine
                                                            : slot == Underbarrel ? DrawUnderbarrel
                                                                                  : DrawOptic);
}

SpritePtr LockIcon() {
    return Icon("LoadoutIcon_Lock", DrawPadlock);
}

SpritePtr PlusIcon() {
    return Icon("LoadoutIcon_Plus", DrawPlus);
}

} // namespace Wexmoral::UI::LoadoutIcons
