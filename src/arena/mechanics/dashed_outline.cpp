/*
 * Traces a box with faint dashes, each a child object that borrows the sprite and material of the
 * first drawable model. One helper derives the number of dashes per side from the box's size. Both
 * the drawing and the count offered to callers go through it, which keeps the two equal for the
 * same size.
 */
#include "arena/mechanics/dashed_outline.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/physics/collider.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float IntangibleOutlineAlpha = 0.11f;
constexpr float IntangibleBaseColorWeight = 0.2f;
constexpr float IntangibleDashFill = 0.46f;
constexpr Color IntangibleTint{0.07f, 0.11f, 0.16f, 1};

void CreateDash(SceneObject& outline, std::string name, Vec2 position, Vec2 size, const SpriteRenderer& source,
                Color color) {
    SceneObject& object = outline.CreateChild(std::move(name));
    object.SetLocalPosition(position);
    // Dividing by the sprite's own size makes the dash come out at `size` whichever sprite it
    // borrows; the floor avoids a division by zero.
    object.SetLocalScale(size / Max(source.sprite->Size(), Vec2::Splat(0.001f)));

    auto& dash = object.Add<SpriteRenderer>(source.sprite, source.sortingOrder, source.material);
    dash.color = color;
    dash.properties.SetColor("_EmissionColor", Color::Clear);
    dash.properties.SetFloat("_Intensity", 0.62f);
    dash.properties.SetFloat("_PulseIntensity", 0);
}

/// About how far apart the dashes stand up an upright side and along a level one, and the fewest on each.
constexpr float UprightDashSpacing = 0.26f, LevelDashSpacing = 0.18f;
constexpr int FewestUprightDashes = 4, FewestLevelDashes = 1;

/// Dashes on each upright side, and on each level one: the outline and the map's budget both count them so.
struct DashCounts {
    int rows;
    int columns;
};

// A 2 by 1 box gets max(4, round(3.85)) = 4 rows and max(1, round(11.1)) = 11 columns, so 2 * (4 +
// 11) = 30 dashes in all.
DashCounts DashesFor(Vec2 size) {
    return {std::max(FewestUprightDashes, RoundToInt(size.y / UprightDashSpacing)),
            std::max(FewestLevelDashes, RoundToInt(size.x / LevelDashSpacing))};
}

} // namespace

SceneObject* CreateIntangibleOutline(const BoxCollider& box, const TintedSprites& models) {
    const auto drawn = std::find_if(models.begin(), models.end(), [](const TintedSprite& sprite) {
        return sprite.renderer && sprite.renderer->sprite;
    });
    // An empty list ends here too, before its front element is read for the colour.
    if (drawn == models.end()) return nullptr;
    const SpriteRenderer& source = *drawn->renderer;
    const Color color =
        Lerp(IntangibleTint, models.front().baseColor, IntangibleBaseColorWeight).WithAlpha(IntangibleOutlineAlpha);

    SceneObject& outline = box.Object().CreateChild("IntangibleDashedOutline");
    const Rect area = Rect::FromCenter(box.Offset(), box.Size());
    // A tenth of the shorter side within limits: a side of 0.3 gives 0.03, while 1 is held to
    // 0.045.
    const float thickness = Clamp(std::min(area.width, area.height) * 0.1f, 0.026f, 0.045f);
    // Dashes are centred on this line, so pulling it in by half their thickness puts their outer
    // edge on the box's border.
    const Rect line = area.Expanded(Vec2::Splat(-thickness / 2));
    const auto [rows, columns] = DashesFor(area.Size());

    // With height 1 and 4 rows, each dash is 0.115 long in a slot of 0.25, and the first is
    // centred 0.125 above the bottom.
    const float rise = area.height / rows;
    for (const auto& [side, x] : {std::pair{"Left", line.Left()}, {"Right", line.Right()}}) {
        for (int i = 0; i < rows; ++i) {
            CreateDash(outline, fmt::format("Vertical_{}_{:02}", side, i), {x, area.Bottom() + rise * (i + 0.5f)},
                       {thickness, rise * IntangibleDashFill}, source, color);
        }
    }

    const float run = area.width / columns;
    for (const auto& [side, y] : {std::pair{"Bottom", line.Bottom()}, {"Top", line.Top()}}) {
        for (int i = 0; i < columns; ++i) {
            CreateDash(outline, fmt::format("Horizontal_{}_{:02}", side, i), {area.Left() + run * (i + 0.5f), y},
                       {run * IntangibleDashFill, thickness}, source, color);
        }
    }
    return &outline;
}

std::size_t IntangibleOutlineDashCount(Vec2 size) {
    const auto [rows, columns] = DashesFor(size);
    return 2 * static_cast<std::size_t>(rows + columns);
}

} // namespace Wexmoral::TwoD
