#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Wexmoral {

class DrawList;
struct Mesh;

/// The execution order of what follows the game's movements: after every late update of the game.
constexpr int AfterGameExecutionOrder = 10000;

/// A component that is drawn while it is active and enabled.
class Renderable : public Component {
public:
    /// One order spans all kinds. Higher is in front; among equals, the younger one.
    int sortingOrder = 0;

    /// True for what is drawn in screen pixels, after the camera's passes; otherwise it is drawn in the world.
    virtual bool IsOverlay() const { return false; }
    virtual void Draw(DrawList& list) = 0;

protected:
    explicit Renderable(int order = EngineExecutionOrder) : Component(order) {}

    void OnAttach() override;
};

/// A renderable that is one mesh with one material.
class MaterialRenderer : public Renderable {
public:
    MaterialPtr material;     ///< none is the default shader
    PropertyBlock properties; ///< overrides the material's values for this renderer alone

protected:
    using Renderable::Renderable;

    void Submit(DrawList& list, const Mesh& mesh, const Affine& transform, const Texture* texture = nullptr) const;
};

} // namespace Wexmoral
