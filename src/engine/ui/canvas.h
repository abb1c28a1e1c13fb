#pragma once

#include <functional>
#include <string>

#include "engine/render/renderable.h"
#include "engine/ui/canvas_group.h"

namespace Wexmoral {

class Graphic;

/// How canvas units follow the screen's size.
struct CanvasScaler {
    Vec2 reference{1920, 1080};
    /// 0 matches the width, 1 the height, and 0.5 their geometric mean.
    float match = 0.5f;
    /// Follows whichever side keeps the whole reference on screen instead, as a view laid out for that shape does.
    bool fitInside = false;

    float PixelsPerUnit(Vec2 screen) const;
};

/// Draws the graphics below it, parents first. A root canvas covers the screen; one under another only gives its
/// part a sorting order of its own.
class Canvas final : public Renderable {
public:
    /// A new object with a canvas.
    static Canvas& Create(std::string name, int order, SceneObject* parent = nullptr);

    /// Drawn with the scene, so that the camera's passes cover it, whenever there is a camera.
    bool cameraSpace = false;
    /// Whether pointers can hit its graphics.
    bool receivesPointers = true;

    UiRect& Layout() const { return *Object().Get<UiRect>(); }
    /// Without a scaler a unit is a pixel.
    void SetScaler(std::optional<CanvasScaler> value);
    float PixelsPerUnit() const;

    /// Fits a root canvas to the screen. It happens by itself at the start of each frame and before drawing.
    void Fit();

    /// Its enabled graphics in the order of drawing, without those of the canvases below it.
    void VisitGraphics(const std::function<void(Graphic&, const InheritedUiState&)>& visit) const;

    bool IsOverlay() const override;
    void Draw(DrawList& list) override;

private:
    void OnAttach() override;
    void OnParentChanged() override { Fit(); }
    const Canvas& RootCanvas() const;

    std::optional<CanvasScaler> scaler;
};

} // namespace Wexmoral
