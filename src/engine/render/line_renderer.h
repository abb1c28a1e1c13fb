#pragma once

#include <deque>
#include <span>
#include <vector>

#include "engine/math/curve.h"
#include "engine/render/renderable.h"

namespace Wexmoral {

/// What lines and trails share: a ribbon whose width, colour and texture run from its start (0) to its end (1).
class RibbonRenderer : public MaterialRenderer {
public:
    Curve width = 0.1f;
    float widthMultiplier = 1;
    Gradient gradient;
    int capVertices = 0; ///< above 0 the ends are round

    void SetWidth(float start, float end) { width = {{0, start}, {1, end}}; }
    void SetWidth(float uniform) { width = uniform; }
    void SetColor(Color start, Color end) { gradient = Gradient::Between(start, end); }
    void SetColor(Color uniform) { SetColor(uniform, uniform); }

protected:
    using MaterialRenderer::MaterialRenderer;

    void DrawRibbon(DrawList& list, std::span<const Vec2> points, const Affine& toWorld, bool closed) const;
};

class LineRenderer final : public RibbonRenderer {
public:
    std::vector<Vec2> points;
    /// Otherwise the points are local, and the width follows the object's scale.
    bool worldSpace = true;
    bool loop = false;

    void Draw(DrawList& list) override;
};

/// The path that its object took, from the object (0) back to where it was `time` seconds of scaled time ago (1).
class TrailRenderer final : public RibbonRenderer {
public:
    TrailRenderer() : RibbonRenderer(AfterGameExecutionOrder) {}

    float time = 0.25f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { marks.clear(); }
    void Draw(DrawList& list) override;

private:
    struct Mark {
        Vec2 position;
        double time;
    };

    void OnEnable() override { Record(); }
    void OnLateUpdate() override;
    void OnDisable() override { Clear(); }
    void Record();

    std::deque<Mark> marks; ///< newest first
};

} // namespace Wexmoral
