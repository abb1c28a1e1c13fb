/*
 * Hangs a small marker on an enemy's weapon and keeps it there as the weapon's colliders move.
 * Configure checks the modifier, builds the marker on first use, fills in icon and colour, and
 * calls Anchor, which OnLateUpdate then repeats at intervals. Anchor measures the enabled weapon
 * colliders in the enemy's space and sets place, scale, facing and which layers show. The
 * configured flag decides visibility: disabling the component only hides the marker, so enabling
 * brings it back, while ClearMarker and the enemy's death drop the flag until the next Configure.
 */
#include "combat/visuals/ballistic_elite_visual.h"

#include "combat/attachments/attachment_kinds.h"
#include "combat/fighter/health.h"
#include "combat/fighter/weapon_collider_part.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/art/attachment_icon_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

// At 128 pixels per unit the badge measures 1 by 0.75 units, so the marker's scale is also the
// badge texture's width in the enemy's space.
constexpr int BadgeWidth = 128;
constexpr int BadgeHeight = 96;
constexpr float BadgePixelsPerUnit = 128;
constexpr int StripePixels = 8;
constexpr int BadgeOrder = 14;
constexpr int IconOrder = 15;
constexpr int StripeOrder = 16;
constexpr Vec2 StripePosition{0, -0.285f};
constexpr Vec2 StripeScale{0.72f, 0.075f};

constexpr float BadgeScaleMin = 0.1f;
constexpr float BadgeScaleMax = 0.22f;
constexpr Rect BoundsWithoutParts = Rect::FromCenter(Vec2::Zero, {0.9f, 0.38f});
constexpr double AnchorInterval = 0.12; ///< unscaled seconds

/// A bevelled plate with a bright rim and four tick marks.
Color BadgeColorAt(int x, int y) {
    // The centre lies between pixels, at 63.5, 47.5, so u and v grow from almost 0 there to 1 at
    // the outermost pixels.
    const Vec2 center = Vec2{BadgeWidth - 1, BadgeHeight - 1} / 2;
    const auto [u, v] = Abs(Vec2{static_cast<float>(x), static_cast<float>(y)} - center) / center;
    const float bevel = u + 0.28f * v;
    // The weighted sum cuts the corners: u 0.9 and v 0.8 pass neither single limit, but 0.9 + 0.28
    // * 0.8 = 1.124 exceeds 1.04, so that pixel is clear. The rim uses the same three measures
    // with lower limits.
    if (u > 0.94f || v > 0.83f || bevel > 1.04f) return Color::Clear;

    const bool rim = u >= 0.84f || v >= 0.7f || bevel >= 0.98f;
    const bool tick =
        ((x >= 12 && x <= 26) || (x >= 101 && x <= 115)) && ((y >= 22 && y <= 29) || (y >= 67 && y <= 74));
    return rim || tick ? BallisticEliteVisual2D::EliteAccentColor : BallisticEliteVisual2D::EliteGraphiteColor;
}

SpritePtr BadgeSprite() {
    const std::string name = "BallisticEliteBadgeSprite_Runtime";
    return Content::Get().Cached<const Sprite>(name, [&] {
        const auto texture = std::make_shared<Texture>("BallisticEliteBadgeTexture_Runtime", BadgeWidth, BadgeHeight);
        texture->filter = TextureFilter::Point;
        for (int y = 0; y < BadgeHeight; ++y) {
            const std::span<Pixel> row = texture->EditRow(y);
            for (int x = 0; x < BadgeWidth; ++x) row[x] = Pixel::From(BadgeColorAt(x, y));
        }
        return Sprite::Create(name, texture, BadgePixelsPerUnit);
    });
}

SpritePtr StripeSprite() {
    const std::string name = "BallisticEliteIdentityStripeSprite_Runtime";
    return Content::Get().Cached<const Sprite>(name, [&] {
        const auto texture = std::make_shared<Texture>("BallisticEliteIdentityStripeTexture_Runtime", StripePixels,
                                                       StripePixels, Pixel::From(Color::White));
        // 8 pixels at 8 pixels per unit make a square of one unit, so StripeScale is directly the
        // stripe's size within the marker.
        return Sprite::Create(name, texture, StripePixels);
    });
}

// The conversion is dereferenced unchecked, so the type must have a campaign counterpart. The type
// is part of the cache key, which keeps the icons apart.
SpritePtr IconSprite(PowerupType2D type) {
    const std::string name = fmt::format("BallisticEliteIcon_{}_Runtime", AttachmentKinds::NameOf(type));
    return Content::Get().Cached<const Sprite>(name, [&] {
        return UI::AttachmentIconArt2D::CreateSprite(*AttachmentKinds::TryConvertPowerupToCampaignAttachment(type),
                                                     name);
    });
}

// Largest keeps one outline per part, the one with the greatest area.
enum class Outlines { All, Largest };

/// In the enemy's own space: of the first enabled part with that id, or of all of them for an empty id.
std::optional<Rect> PartBounds(const SceneObject& enemy, std::string_view partId, Outlines outlines) {
    Path points;
    for (const auto* part : enemy.GetAllInChildren<WeaponColliderPart2D>(Search::IncludeInactive)) {
        const PolygonCollider& collider = part->Collider();
        std::span<const Path> paths = collider.Paths();
        // Inactive objects are searched as well, so it is the collider's own enabled state that
        // decides whether a part counts.
        if (!collider.Enabled() || paths.empty() || (!partId.empty() && part->PartId() != partId)) continue;

        // The sign of the area depends only on the winding, so it is dropped. The collider's
        // offset can be left out because shifting an outline does not change its area.
        const auto area = [](const Path& path) { return std::abs(SignedArea(path)); };
        if (outlines == Outlines::Largest) paths = {std::ranges::max_element(paths, {}, area), 1};
        for (const Path& path : paths) {
            for (const Vec2 point : path)
                points.push_back(enemy.InverseTransformPoint(part->Object().TransformPoint(point + collider.Offset())));
        }
        // With an id, the first part that passed the checks settles the result; later parts with
        // the same id are not merged in.
        if (!partId.empty()) break;
    }
    return points.empty() ? std::nullopt : std::optional(BoundsOf(points));
}

bool ShowsItsSide(const SpriteRenderer* renderer) {
    return renderer && renderer->Enabled() && renderer->sprite;
}

/// The body's side, or, where a special weapon hides the body and draws parts of its own, theirs.
bool FacesLeft(const SceneObject& enemy, const SceneObject& marker) {
    const SceneObject* body = enemy.FindChild("Body");
    if (const auto* sprite = body ? body->Get<SpriteRenderer>() : nullptr; ShowsItsSide(sprite)) return sprite->flipX;
    for (const auto* renderer : enemy.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        // The marker's own sprites get their flip from this function, so reading them back would
        // freeze the last answer.
        if (ShowsItsSide(renderer) && !renderer->Object().IsUnder(marker)) return renderer->flipX;
    }
    return false;
}

} // namespace

bool BallisticEliteVisual2D::IsAllowedBallisticType(PowerupType2D type) {
    return std::ranges::count(AllowedBallisticTypes, type) > 0;
}

void BallisticEliteVisual2D::Configure(PowerupType2D type, Color enemyIdentityColor, bool elite) {
    if (elite && !IsAllowedBallisticType(type)) {
        Log::Warning(
            "[BallisticEliteVisual2D] '{}' is not a projectile-changing elite modifier. "
            "The elite marker was hidden.",
            AttachmentKinds::NameOf(type));
        elite = false;
    }
    if (!elite) {
        ClearMarker();
        return;
    }

    ballisticType = type;
    identityColor = enemyIdentityColor.WithAlpha(1);
    configured = true;
    // The objects are built once and reused by later calls. This has to come before the icon and
    // stripe are touched, as they are null until then.
    if (!marker) BuildMarker();
    icon->sprite = IconSprite(type);
    stripe->color = identityColor;
    marker->SetActive(true);
    // Anchored at once, since the next timed refresh may be up to 0.12 seconds away and would
    // leave the old place or layers showing.
    Anchor();
}

void BallisticEliteVisual2D::Configure(Core::CampaignAttachmentType type, Color enemyIdentityColor, bool elite) {
    const std::optional<PowerupType2D> kind = AttachmentKinds::TryConvertCampaignAttachment(type);
    if (kind && IsAllowedBallisticType(*kind)) {
        Configure(*kind, enemyIdentityColor, elite);
    } else {
        ClearMarker();
    }
}

void BallisticEliteVisual2D::ClearMarker() {
    // The objects, type and colour stay; with the flag down, neither OnEnable nor OnLateUpdate
    // brings the marker back.
    configured = false;
    if (marker) marker->SetActive(false);
}

SpriteRenderer* BallisticEliteVisual2D::IconRenderer() const {
    return icon;
}

void BallisticEliteVisual2D::OnCreate() {
    if (auto* health = Object().Get<Health2D>())
        health->died.Connect(*this, [this](Health2D&, Vec2) { ClearMarker(); });
}

void BallisticEliteVisual2D::OnEnable() {
    if (marker) marker->SetActive(configured);
}

void BallisticEliteVisual2D::OnLateUpdate() {
    // Unscaled time keeps the marker following at the same rate when the game is slowed or
    // stopped. Between refreshes it still moves with the enemy as its child.
    if (configured && Time::UnscaledNow() >= nextAnchorRefresh) Anchor();
}

void BallisticEliteVisual2D::OnDisable() {
    if (marker) marker->SetActive(false);
}

void BallisticEliteVisual2D::OnDestroy() {
    // The marker is a child of the enemy, not of this component, so it would otherwise remain when
    // the component alone is destroyed.
    if (marker) marker->Destroy();
}

void BallisticEliteVisual2D::BuildMarker() {
    const auto part = [this](SceneObject& parent, std::string name) -> SceneObject& {
        SceneObject& child = parent.CreateChild(std::move(name));
        child.SetLayer(Object().Layer());
        return child;
    };
    marker = part(Object(), "BallisticEliteMarker");
    badge = part(*marker, "Badge").Add<SpriteRenderer>(BadgeSprite(), BadgeOrder);
    icon = part(*marker, "ProjectileIcon").Add<SpriteRenderer>(nullptr, IconOrder);
    stripe = part(*marker, "IdentityStripe").Add<SpriteRenderer>(StripeSprite(), StripeOrder);
    stripe->Object().SetLocalPosition(StripePosition);
    stripe->Object().SetLocalScale(StripeScale);
}

void BallisticEliteVisual2D::Anchor() {
    nextAnchorRefresh = Time::UnscaledNow() + AnchorInterval;

    const std::optional<Rect> shotgun = PartBounds(Object(), "ShotgunReceiver", Outlines::All);
    const std::optional<Rect> receiver =
        shotgun ? shotgun : PartBounds(Object(), "RepulsorReceiver", Outlines::Largest);
    const Rect bounds = receiver ? *receiver : PartBounds(Object(), {}, Outlines::All).value_or(BoundsWithoutParts);
    // The smaller of the two limits wins: a receiver of 0.5 by 0.15 gives min(0.275, 0.165) =
    // 0.165, already within 0.1 to 0.22. Without a receiver the 0 is clamped up to the smallest
    // scale, 0.1.
    const float fit = receiver ? std::min(0.55f * bounds.width, 1.1f * bounds.height) : 0;
    marker->SetLocalPosition(bounds.Center() + Vec2::Up * (0.04f * bounds.height));
    marker->SetLocalScale(Clamp(fit, BadgeScaleMin, BadgeScaleMax));

    // Heavy core on a repulsor receiver, and the shotgun modifier on whatever weapon, show the
    // bare icon. Both renderers are set on each pass, so a change of type or weapon brings badge
    // and stripe back.
    const bool heavyRepulsor = receiver && !shotgun && ballisticType == PowerupType2D::HeavyCore;
    const bool iconOnly = heavyRepulsor || ballisticType == PowerupType2D::Shotgun;
    badge->SetEnabled(!iconOnly);
    stripe->SetEnabled(!iconOnly);
    icon->Object().SetLocalScale(heavyRepulsor ? 0.88f : ballisticType == PowerupType2D::Afterburn ? 0.9f : 1);
    badge->flipX = icon->flipX = stripe->flipX = FacesLeft(Object(), *marker);
}

} // namespace Wexmoral::TwoD
