#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/ui_rect.h"

namespace Wexmoral {

class DrawList;

/// Something that a canvas draws, at most one to an object. Override `BuildMesh` for a shape of plain colour.
class Graphic : public UiElement {
public:
    struct Context {
        DrawList& list;
        Affine transform;
        std::optional<Rect> clip;
        float alpha;
        float pixelsPerUnit;
    };

    Color color = Color::White;
    MaterialPtr material;
    bool raycastTarget = true;

    /// Whether any of it shows on the screen now.
    bool IsVisible() const;

    virtual void Paint(const Context& context);

protected:
    Graphic() : UiElement(EngineExecutionOrder) {}

    /// In the rect's local units.
    virtual void BuildMesh(Mesh&) const {}
    virtual const Texture* MainTexture() const { return nullptr; }

    /// Draws a mesh, and the shadows on this object under it.
    void Submit(const Context& context, Mesh& mesh, const Texture* texture) const;
};

/// Draws the graphic on its object again, underneath, offset and in one colour.
class UiShadow : public Component {
public:
    Color color{0, 0, 0, 0.5f};
    Vec2 offset{1, -1};
    /// Otherwise the shadow keeps its own alpha as the graphic fades.
    bool useGraphicAlpha = true;

    virtual bool IsOutline() const { return false; }
};

/// A shadow towards all four corners.
class UiOutline final : public UiShadow {
public:
    bool IsOutline() const override { return true; }
};

} // namespace Wexmoral
