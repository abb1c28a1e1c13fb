/*
 * Looks up the scene's frame glow, backdrop and main camera when first needed, keeps what it
 * finds, and applies a map's colours and fit to them. A missing object is logged once and the step
 * that needs it is skipped. The camera fit sets the orthographic size and the backdrop fit reads
 * it, so a new camera size reaches the backdrop only at the next backdrop refresh. Slide frames
 * are copied from the live frame, using the scale and size recorded when it was found.
 */
#include "arena/maps/arena_presentation.h"

#include "arena/maps/arena_frame_flow.h"
#include "arena/maps/arena_frame_layout.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "arena/mobile/portrait_arena_preview.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {
namespace {

SpriteRenderer* FindRenderer(const char* name) {
    const SceneObject* object = World::Find(name);
    return object ? object->Get<SpriteRenderer>() : nullptr;
}

// The exchange sets the flag and returns its old value, so the first call logs and later ones with
// the same flag stay silent.
void WarnOnce(bool& logged, const char* missing, const char* consequence) {
    if (std::exchange(logged, true)) return;
    Log::Warning("[ArenaMapManager2D] {} was not found; map loading continues without {}.", missing, consequence);
}

// Shared by the live frame and the themed slide copies, so both get the same set of properties.
void Paint(SpriteRenderer& frame, const ArenaFrameTheme2D& theme, float introReveal) {
    frame.properties.SetColor("_FrameColor", theme.frameColor);
    frame.properties.SetColor("_FrameCoreColor", theme.coreColor);
    frame.properties.SetColor("_FlowColor", theme.flowColor);
    frame.properties.SetColor("_HotColor", theme.hotColor);
    frame.properties.SetFloat("_FrameStyleBlend", theme.StyleBlend());
    frame.properties.SetFloat("_IntroReveal", introReveal);
    ArenaPresentation::AdvanceFrameTime(&frame);
}

/// The backdrop is refitted only when the camera's aspect or size moves by this much.
/// The window shape the arena's view is laid out for.
constexpr float AuthoredAspect = 16.0f / 9;
constexpr float FitTolerance = 0.0001f;
// Keeps a zero aspect or camera size from scaling the backdrop to nothing.
constexpr float MinimumViewSide = 0.01f;

float CameraSizeFor(float aspect, float authoredSize) {
    // The portrait preview takes precedence over the mobile layout, and neither uses the authored
    // size.
    if (PortraitArenaPreview2D::Active()) {
        return std::max(PortraitArenaPreview2D::OrthographicSizeForAspect(aspect),
                        (PortraitArenaPreview2D::CurrentArenaHeight() + MobileArenaFraming2D::VerticalMargin) / 2);
    }
    if (MobileArenaLayout2D::Active()) {
        return MobileArenaFraming2D::CalculateOrthographicSize(aspect, Rect::FromCorners({}, Screen::Size()),
                                                               Screen::SafeArea());
    }
    // A window narrower than the arena is laid out for keeps that view's width, so the frame keeps the margins beside
    // it in which the corner scores stand.
    return authoredSize * std::max(1.0f, AuthoredAspect / aspect);
}

} // namespace

SpriteRenderer* ArenaPresentation::Frame() {
    // A failed lookup is not remembered, so each later call searches again.
    if (arenaFrameRenderer) return arenaFrameRenderer;
    arenaFrameRenderer = FindRenderer(ArenaFrameLayout2D::FrameName);
    if (!arenaFrameRenderer) {
        WarnOnce(missingArenaFrameWarningLogged, "The frame glow's sprite renderer", "frame theming");
        return nullptr;
    }
    arenaFrameBaseScale = arenaFrameRenderer->Object().LocalScale();
    arenaFrameBaseSize =
        MobileArenaLayout2D::Active()
            ? ArenaFrameLayout2D::SizeForArena(FrameTube::Of(*arenaFrameRenderer), MobileArenaLayout2D::ArenaSize)
            : arenaFrameRenderer->slicedSize;
    return arenaFrameRenderer;
}

SpriteRenderer* ArenaPresentation::Backdrop() {
    if (!arenaBackdropRenderer) arenaBackdropRenderer = FindRenderer(BackdropName);
    if (!arenaBackdropRenderer) {
        WarnOnce(missingArenaBackdropWarningLogged, "The backdrop's sprite renderer",
                 "the themed full-screen background");
    }
    return arenaBackdropRenderer;
}

Camera* ArenaPresentation::ArenaCamera() {
    if (arenaCamera) return arenaCamera;
    arenaCamera = Camera::Main();
    if (arenaCamera) {
        // Read before FitCamera writes to this camera, so that fits scale from the authored size
        // and do not build on one another.
        authoredCameraSize = arenaCamera->orthographicSize;
        missingArenaCameraWarningLogged = true; // from now on it can only go with its scene
    } else {
        WarnOnce(missingArenaCameraWarningLogged, "The main camera", "a themed clear colour");
    }
    return arenaCamera;
}

void ArenaPresentation::ApplyArenaFrameTheme(const ArenaFrameTheme2D& theme) {
    if (SpriteRenderer* frame = Frame()) Paint(*frame, theme, arenaFrameIntroReveal);
}

void ArenaPresentation::ApplyArenaBackdropTheme(const ArenaBackdropTheme2D& theme) {
    if (SpriteRenderer* backdrop = Backdrop()) {
        backdrop->properties.SetColor("_CenterColor", theme.CenterColor());
        backdrop->properties.SetColor("_EdgeColor", theme.CenterColor());
        RefreshArenaBackdropFit();
    }
    // Outside the backdrop's branch, so the clear colour follows the theme even with no backdrop.
    if (Camera* camera = ArenaCamera()) camera->backgroundColor = theme.CenterColor();
}

void ArenaPresentation::SetIntroReveal(float reveal) {
    // Stored even when there is no frame, because the next theme applied paints with it.
    arenaFrameIntroReveal = Clamp01(reveal);
    if (SpriteRenderer* frame = Frame()) frame->properties.SetFloat("_IntroReveal", arenaFrameIntroReveal);
}

void ArenaPresentation::FitCamera() {
    Camera* camera = ArenaCamera();
    if (!camera) return;
    // Only when the fit changes, which leaves the size to a zoom that is under way.
    const float size = CameraSizeFor(camera->Aspect(), authoredCameraSize);
    // Compares with the last size fitted here, not with the camera's present one.
    if (std::abs(size - fittedCameraSize) > 0.001f) camera->orthographicSize = fittedCameraSize = size;
}

void ArenaPresentation::RefreshArenaBackdropFit(bool force) {
    const SpriteRenderer* backdrop = Backdrop();
    const Camera* camera = ArenaCamera();
    if (!backdrop || !backdrop->sprite || !camera) return;
    const Vec2 view{std::max(camera->Aspect(), MinimumViewSide), std::max(camera->orthographicSize, MinimumViewSide)};
    // Only the view is compared, so a new picture under an unchanged view needs force to be
    // fitted.
    if (!force && fittedCameraView && std::abs(view.x - fittedCameraView->x) < FitTolerance &&
        std::abs(view.y - fittedCameraView->y) < FitTolerance) {
        return;
    }
    const Vec2 picture = backdrop->sprite->Size();
    // A picture with almost no width or height would make the division below blow up. The view is
    // not recorded, so the next call tries again.
    if (std::min(picture.x, picture.y) <= FitTolerance) return;

    // The larger ratio covers the view on both axes without distorting the picture. At aspect 1.78
    // and size 5 the view is 17.8 by 10; a 10 by 10 picture needs 1.78 and 1, so it is scaled by
    // 1.78 times the overscan.
    const Vec2 cover = Vec2{view.x, 1} * (2 * view.y) / picture;
    backdrop->Object().SetLocalScale(std::max(cover.x, cover.y) * Clamp(backdropOverscan, 1, 1.2f));
    fittedCameraView = view;
}

void ArenaPresentation::AdvanceFrameTime(SpriteRenderer* frame) {
    // Unscaled time keeps the glow moving when the game's time is slowed or paused.
    if (frame) frame->properties.SetFloat("_FrameVisualTime", static_cast<float>(Time::UnscaledNow()));
}

// Without a theme the copy matches the live frame as it looks now; with one it takes the recorded
// base scale and size and the theme's colours. Frame() must have found the live frame beforehand,
// since it is dereferenced here unchecked. The copy is a child of the map's root.
SpriteRenderer& ArenaPresentation::CreateSlideFrame(SceneObject& mapRoot, const char* name,
                                                    const ArenaFrameTheme2D* theme) {
    const SpriteRenderer& source = *arenaFrameRenderer;
    SceneObject& object = mapRoot.CreateChild(name);
    object.SetLayer(source.Object().Layer());
    // Adds the root's offset, so under a root at x 30 the copy stands 30 to the right of the live
    // frame.
    object.SetPose(source.Object().Position() + mapRoot.LocalPosition(), source.Object().Rotation());
    object.SetLocalScale(theme ? arenaFrameBaseScale : source.Object().LocalScale());

    SpriteRenderer& copy =
        object.Add<SpriteRenderer>(source.sprite, source.sortingOrder, ArenaFrameFlow2D::WholeMaterialOf(source));
    copy.color = source.color;
    copy.flipX = source.flipX;
    copy.flipY = source.flipY;
    copy.slicedSize = theme ? arenaFrameBaseSize : source.slicedSize;
    copy.hollowEdges = source.hollowEdges;
    copy.hollowMargin = source.hollowMargin;
    copy.properties = source.properties;
    copy.SetEnabled(source.Enabled());
    if (theme) {
        // Drops the live frame's properties so that none carry over into the new theme. The copy
        // is painted fully revealed, whatever the live frame's intro has reached.
        copy.properties.Clear();
        Paint(copy, *theme, 1);
    }
    return copy;
}

} // namespace Wexmoral::TwoD
