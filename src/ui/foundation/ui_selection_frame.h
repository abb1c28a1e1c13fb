#pragma once

#include "engine/ui/graphic.h"

namespace Wexmoral::UI {

/// A thin line along the inside of its rect.
class UiSelectionFrame final : public Graphic {
public:
    static constexpr float LineThickness = 2.5f;

private:
    void BuildMesh(Mesh& mesh) const override;
};

} // namespace Wexmoral::UI
