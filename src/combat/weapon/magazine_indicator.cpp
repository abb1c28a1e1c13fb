/*
 * Draws a segmented bar on a gun's grip by tinting, moving and scaling small sprites. Show builds
 * the pieces once it finds a visible grip and a body material, and ShowSlot then works out each
 * segment afresh from the reading. The Pulse methods draw nothing: they store a time, which
 * ShowSlot turns into a glow, flash or ripple on later calls. Hide keeps the pieces but disables
 * them. The pictures live in the content cache under their names until the LetGo methods release
 * them.
 */
#include "combat/weapon/magazine_indicator.h"

#include <fmt/core.h>

#include "combat/visuals/player_visual.h"
#include "engine/content/content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

// In the grip's space.
constexpr float SegmentPitch = 0.015625f;
// Half the pitch in height, so neighbouring rounds stay apart. The track frames the round even at
// the ready pulse's widest: 0.0390625 * 1.12 = 0.04375, against 0.0546875.
constexpr Vec2 SegmentSize{0.0390625f, 0.0078125f};
constexpr Vec2 TrackSize{0.0546875f, 0.01171875f};
constexpr Vec2 BarOffset{0, SegmentPitch};

constexpr Color ReloadColor{1, 0.58f, 0.12f};
constexpr float TrackBrightness = 0.18f;
constexpr float TrackAlpha = 0.9f;

constexpr float ShotCueSeconds = 0.12f;
constexpr float ReloadStartCueSeconds = 0.18f;
constexpr float ReadySegmentCueSeconds = 0.14f;
// Added once per segment: the tenth starts 9 * 0.015 = 0.135 s after the ready pulse and is done
// at 0.275 s.
constexpr float ReadySegmentDelay = 0.015f;
constexpr float ReadyWidthMultiplier = 1.12f;

/// Up to 1 and down again over 0..1, and 0 outside.
float Swell(float t) {
    // A pulse that was never started gives an infinite t, which must end here as 0: the sine of
    // infinity is not a number.
    return t > 0 && t < 1 ? std::sin(Pi * t) : 0;
}

constexpr const char* BarName = "MagazineBar";

// One white pixel at one pixel per unit, so a piece's local scale is its size and its colour shows
// unmixed.
SpritePtr BarSprite() {
    return Content::Get().Cached<const Sprite>(BarName, [] {
        return Sprite::Create(BarName, std::make_shared<Texture>(BarName, 1, 1, Pixel::From(Color::White)), 1);
    });
}

/// Paints white the clear pixels that cannot be reached from the border through other clear ones.
void FillHoles(Texture& texture) {
    const int width = texture.Width();
    const int height = texture.Height();
    const auto isClear = [&](int x, int y) { return texture.At(x, y).ToColor().a <= 0.1f; };

    std::vector<bool> outside(width * height);
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < width; ++x) open.insert(open.end(), {{x, 0}, {x, height - 1}});
    for (int y = 0; y < height; ++y) open.insert(open.end(), {{0, y}, {width - 1, y}});
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        // The bounds are tested first, since the index into outside is valid only within them. A
        // pixel is marked at most once, which is what ends the loop.
        if (x < 0 || y < 0 || x >= width || y >= height || outside[y * width + x] || !isClear(x, y)) continue;
        outside[y * width + x] = true;
        // Four neighbours, not eight: a clear pixel that meets the outside only at a corner counts
        // as a hole. The clear centre of a closed 3 by 3 ring is painted.
        open.insert(open.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    }

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isClear(x, y) && !outside[y * width + x]) texture.EditRow(y)[x] = Pixel::From(Color::White);
        }
    }
}

std::string SurfaceName(std::string_view gripName) {
    return std::string(gripName) + "_AmmoSurface";
}

SpritePtr SurfaceSprite(const Sprite& source) {
    return Content::Get().Cached<const Sprite>(SurfaceName(source.name),
                                               [&] { return MagazineIndicator::MakeSurface(source); });
}

/// The body's material without its tint, glow and pulse. Null when the gun has none to copy.
MaterialPtr CreateBarMaterial(const SceneObject& gun) {
    const SceneObject* body = gun.FindChild("Body");
    const SpriteRenderer* sprite = body ? body->Get<SpriteRenderer>() : nullptr;
    if (!sprite || !sprite->material) return nullptr;

    MaterialPtr material = PlayerVisual2D::CreateDetachedMaterial(sprite->material, Color::White);
    material->SetColor("_EmissionColor", Color::Black);
    material->SetFloat("_Intensity", 1.1f);
    material->SetFloat("_AlphaBoost", 1);
    material->SetFloat("_PulseIntensity", 0);
    return material;
}

} // namespace

SpriteRenderer* MagazineIndicator::VisibleGrip(const SceneObject& gun) {
    const SceneObject* grip = gun.FindChild("Grip");
    SpriteRenderer* sprite = grip ? grip->Get<SpriteRenderer>() : nullptr;
    return sprite && sprite->IsActiveAndEnabled() && sprite->sprite ? sprite : nullptr;
}

SpritePtr MagazineIndicator::MakeSurface(const Sprite& grip) {
    const std::string name = SurfaceName(grip.name);
    const Texture& pixels = *grip.texture;
    const auto filled = pixels.Cut(name + "Texture", {0, 0, pixels.Width(), pixels.Height()});
    filled->filter = pixels.filter;
    FillHoles(*filled);
    // The same scale and pivot as the grip, so the surface lies exactly over it.
    return Sprite::Create(name, filled, grip.pixelsPerUnit, grip.pivot);
}

void MagazineIndicator::LetGoOfSurfaceOf(std::string_view gripName) {
    Content::Get().ReleaseIfUnused<const Sprite>(SurfaceName(gripName));
}

void MagazineIndicator::LetGoOfBar() {
    Content::Get().ReleaseIfUnused<const Sprite>(BarName);
}

void MagazineIndicator::Show(const SceneObject& gun, const Reading& reading) {
    const SpriteRenderer* grip = VisibleGrip(gun);
    if (!grip) return Hide();
    // Build leaves root empty when the gun has no body material, so the next Show tries again.
    if (!root) Build(gun, *grip);
    if (!root) return;

    surface->SetEnabled(reading.onAttachmentGrip);
    if (reading.onAttachmentGrip) {
        ShowSurface(*grip);
    } else {
        surface->sprite = nullptr;
    }
    for (int i = 0; i < SegmentCount; ++i) ShowSlot(i, reading);
}

void MagazineIndicator::Hide() {
    // Comes before the root test, so that pulses set before the bar was built are forgotten too.
    ClearPulses();
    if (!root) return;
    for (SpriteRenderer* piece : root->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive))
        piece->SetEnabled(false);
    // Held only while it shows, so that it can go with its grip.
    surface->sprite = nullptr;
}

void MagazineIndicator::PulseShot() {
    readyAt = Never;
    shotAt = Time::UnscaledNow();
}

void MagazineIndicator::PulseReloadStarted() {
    readyAt = Never;
    reloadStartedAt = Time::UnscaledNow();
}

void MagazineIndicator::PulseReady() {
    readyAt = Time::UnscaledNow();
}

void MagazineIndicator::Build(const SceneObject& gun, const SpriteRenderer& grip) {
    const MaterialPtr material = CreateBarMaterial(gun);
    if (!material) return;

    root = grip.Object().CreateChild("MagazineIndicator");
    root->SetLayer(gun.Layer());
    root->SetLocalPosition(BarOffset);
    const auto addPiece = [&](std::string name, int orderAboveGrip) -> SpriteRenderer& {
        return root->CreateChild(std::move(name))
            .Add<SpriteRenderer>(BarSprite(), grip.sortingOrder + orderAboveGrip, material);
    };

    surface = addPiece("MagazineSurface", 1);
    // Cancels root's offset, so the surface sits on the grip itself while the column of segments
    // is centred one pitch above.
    surface->Object().SetLocalPosition(-BarOffset);
    for (int i = 0; i < SegmentCount; ++i) {
        slots[i].track = addPiece(i == 0 ? "MagazineTrack" : fmt::format("MagazineTrack{}", i + 1), 2);
        // Centres the column on root, counting upwards: the first segment is at -4.5 * 0.015625 =
        // -0.0703 and the tenth at +0.0703.
        slots[i].track->Object().SetLocalPosition(
            {0, (static_cast<float>(i) - (SegmentCount - 1) / 2.0f) * SegmentPitch});
        slots[i].track->Object().SetLocalScale(TrackSize);
        slots[i].round = addPiece(fmt::format("MagazineRound{}", i + 1), 3);
    }
}

void MagazineIndicator::ShowSurface(const SpriteRenderer& grip) const {
    surface->sprite = SurfaceSprite(*grip.sprite);
    surface->material = grip.material;
    surface->properties = grip.properties;
    surface->color = grip.color;
    surface->flipX = grip.flipX;
}

void MagazineIndicator::ShowSlot(int index, const Reading& reading) const {
    const float level = SegmentCount * reading.fill;
    // With fill 0.37 the level is 3.7: segments 0 to 2 are full, segment 3 is 0.7 full and the
    // rest are empty.
    const float filled = Clamp01(level - static_cast<float>(index));
    const Color fillColor = reading.reloading ? ReloadColor : Lerp(reading.ownerColor, Color::White, 0.5f);

    SpriteRenderer& track = *slots[index].track;
    const float startPulse = Swell(Time::UnscaledSince(reloadStartedAt) / ReloadStartCueSeconds);
    // Swell is 0 for an empty or full segment, so the second term lights just the one being
    // filled, most at half. The first lights every track at once as the reload starts.
    const float trackGlow = reading.reloading ? std::max(0.55f * startPulse, 0.28f * Swell(filled)) : 0;
    track.SetEnabled(true);
    track.color = Lerp(reading.ownerColor.Brightened(TrackBrightness), fillColor, trackGlow).WithAlpha(TrackAlpha);

    // The ready pulse ripples up the bar; a shot flashes the top round.
    const float sinceRipple = Time::UnscaledSince(readyAt) - ReadySegmentDelay * static_cast<float>(index);
    const float ripple = reading.reloading ? 0 : Swell(sinceRipple / ReadySegmentCueSeconds);
    // At level 3.7 this is segment 3. At level 0 the right side is -1, so nothing flashes.
    const bool flashes = !reading.reloading && index == CeilToInt(level) - 1;
    const float flash = flashes ? Square(1 - Clamp01(Time::UnscaledSince(shotAt) / ShotCueSeconds)) : 0;

    SpriteRenderer& round = *slots[index].round;
    round.SetEnabled(filled > 1e-4f);
    round.color = Lerp(Lerp(fillColor, Color::White, 0.45f * ripple), Color::White, 0.55f * flash);
    // Scaling works about the centre, so the round is lowered by half of the height it lost and
    // its bottom edge stays put.
    round.Object().SetLocalPosition(track.Object().LocalPosition() + Vec2::Down * ((1 - filled) * SegmentSize.y / 2));
    round.Object().SetLocalScale(SegmentSize * Vec2{Lerp(1, ReadyWidthMultiplier, ripple), filled});
}

} // namespace Wexmoral::TwoD
