#include "arena/mechanics/dashed_outline.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/sprite_stamp_renderer.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float IntangibleOutlineAlpha = 0.11f;
constexpr float IntangibleBaseColorWeight = 0.2f;
constexpr float IntangibleDashFill = 0.46f;
constexpr Color IntangibleTint{0.07f, 0.11f, 0.16f, 1};

/// Dashes on each upright side, and on each level one.
struct DashCounts {
    int rows;
    int columns;
};

DashCounts DashesFor(Vec2 size) {
    return {std::max(4, RoundToInt(size.y / 0.26f)), std::max(1, RoundToInt(size.x / 0.18f))};
}

} // namespace

SceneObject* CreateIntangibleOutline(const BoxCollider& box, const TintedSprites& models) {
    const auto drawn = std::find_if(models.begin(), models.end(), [](const TintedSprite& sprite) {
        return sprite.renderer && sprite.renderer->sprite;
    });
    if (drawn == models.end()) return nullptr;
    const SpriteRenderer& source = *drawn->renderer;

    // The dashes are stamps of one renderer: a map may hold many long barriers, and an object for each dash would
    // cost far more than it draws.
    SceneObject& outline = box.Object().CreateChild("IntangibleDashedOutline");
    auto& dashes = outline.Add<SpriteStampRenderer>();
    dashes.sprite = source.sprite;
    dashes.sortingOrder = source.sortingOrder;
    dashes.material = source.material;
    dashes.color =
        Lerp(IntangibleTint, models.front().baseColor, IntangibleBaseColorWeight).WithAlpha(IntangibleOutlineAlpha);
    dashes.properties.SetColor("_EmissionColor", Color::Clear);
    dashes.properties.SetFloat("_Intensity", 0.62f);
    dashes.properties.SetFloat("_PulseIntensity", 0);
    const Vec2 spriteSize = Max(source.sprite->Size(), Vec2::Splat(0.001f));
    const auto addDash = [&](Vec2 position, Vec2 size) {
        dashes.stamps.push_back(Affine::From(position, 0, size / spriteSize));
    };

    const Rect area = Rect::FromCenter(box.Offset(), box.Size());
    const float thickness = Clamp(std::min(area.width, area.height) * 0.1f, 0.026f, 0.045f);
    const Rect line = area.Expanded(Vec2::Splat(-thickness / 2));
    const auto [rows, columns] = DashesFor(area.Size());
    dashes.stamps.reserve(2 * (rows + columns));

    const float rise = area.height / rows;
    for (const float x : {line.Left(), line.Right()}) {
        for (int i = 0; i < rows; ++i)
            addDash({x, area.Bottom() + rise * (i + 0.5f)}, {thickness, rise * IntangibleDashFill});
    }
    const float run = area.width / columns;
    for (const float y : {line.Bottom(), line.Top()}) {
        for (int i = 0; i < columns; ++i)
            addDash({area.Left() + run * (i + 0.5f), y}, {run * IntangibleDashFill, thickness});
    }
    return &outline;
}

std::size_t IntangibleOutlineDashCount(Vec2 size) {
    const auto [rows, columns] = DashesFor(size);
    return 2 * static_cast<std::size_t>(rows + columns);
}

} // namespace Wexmoral::TwoD
