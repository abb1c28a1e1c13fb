/*
 * Fits canvases to the screen and draws the graphics below them. Draw calls Fit first, so that the
 * rects and scale are current, then walks the tree and hands each visible graphic its transform,
 * clip and alpha. A nested canvas takes its scale and camera setting from the root, and the walk
 * stops at it.
 */
#include "engine/ui/canvas.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace Wexmoral {
namespace {

using Visitor = std::function<void(Graphic&, const InheritedUiState&)>;

// `state` must already include `object`; each child's state is derived on the way down. A disabled
// graphic is skipped, but its children are still visited.
void Visit(const SceneObject& object, const InheritedUiState& state, const Visitor& visit) {
    if (Graphic* graphic = object.Get<Graphic>(); graphic && graphic->Enabled()) visit(*graphic, state);
    for (const SceneObject* child : object.Children()) {
        if (child->ActiveSelf() && !child->Get<Canvas>()) Visit(*child, state.Within(*child), visit);
    }
}

} // namespace

float CanvasScaler::PixelsPerUnit(Vec2 screen) const {
    const Vec2 ratio = screen / reference;
    if (fitInside) return std::min(ratio.x, ratio.y);
    // A 3840 by 1080 screen against 1920 by 1080 has ratios 2 and 1: a match of 0.5 gives about
    // 1.41 pixels a unit, and fitInside gives 1.
    return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
}

Canvas& Canvas::Create(std::string name, int order, SceneObject* parent) {
    Canvas& canvas = SceneObject::Create(std::move(name), parent).Add<Canvas>();
    canvas.sortingOrder = order;
    canvas.Layout().Stretch();
    return canvas;
}

void Canvas::OnAttach() {
    Renderable::OnAttach();
    // Has to come before Fit, which dereferences the rect through Layout.
    Object().GetOrAdd<UiRect>();
    UiEvents::Get().Register(*this);
    Fit();
}

void Canvas::SetScaler(std::optional<CanvasScaler> value) {
    scaler = value;
    Fit();
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* above = Object().Parent() ? Object().Parent()->GetInParents<Canvas>() : nullptr;
    return above ? above->RootCanvas() : *this;
}

float Canvas::PixelsPerUnit() const {
    const auto& rootScaler = RootCanvas().scaler;
    return rootScaler ? rootScaler->PixelsPerUnit(Screen::Size()) : 1;
}

void Canvas::Fit() {
    UiRect& rect = Layout();
    if (&RootCanvas() == this) {
        const Vec2 inherited = Object().Parent() ? Object().Parent()->WorldScale() : Vec2::One;
        rect.screenSize = Screen::Size() / PixelsPerUnit();
        Object().SetPose(Screen::Size() / 2, 0);
        // Dividing by the parent's scale cancels it, so that a unit covers the same pixels
        // wherever the root is attached.
        Object().SetLocalScale(Vec2::Splat(PixelsPerUnit()) / inherited);
    } else if (std::exchange(rect.screenSize, std::nullopt)) {
        // Runs only when a root has just become nested, so a scale set on a nested canvas later
        // survives.
        Object().SetLocalScale(1);
    }
    rect.Resolve();
}

void Canvas::VisitGraphics(const Visitor& visit) const {
    // Starts from the ancestors' state, so groups and masks above the canvas count too.
    Visit(Object(), InheritedUiState::Of(Object()), visit);
}

bool Canvas::IsOverlay() const {
    return !RootCanvas().cameraSpace || !Camera::Main();
}

void Canvas::Draw(DrawList& list) {
    Fit();
    const Affine screenToView = Affine::From(list.View().Min(), 0, list.View().Size() / Screen::Size());
    const float pixelsPerUnit = PixelsPerUnit();
    VisitGraphics([&](Graphic& graphic, const InheritedUiState& state) {
        if (state.alpha <= 0 || graphic.color.a <= 0) return;
        const auto clip = state.clip ? std::optional(screenToView.Bounds(*state.clip)) : std::nullopt;
        graphic.Paint({list, screenToView * graphic.Object().LocalToWorld(), clip, state.alpha, pixelsPerUnit});
    });
}

} // namespace Wexmoral
