#pragma once

#include "engine/ui/graphic.h"

namespace Wexmoral::TwoD {

/// A flat pistol that faces right, or the crown that goes over one, in the graphic's colour.
class VersusStandingsPlayerGraphic2D final : public Graphic {
public:
    static constexpr Color CrownColor{1, 0.81f, 0.34f, 1};

    VersusStandingsPlayerGraphic2D() { raycastTarget = false; }

    bool crownOnly = false;

private:
    void BuildMesh(Mesh& mesh) const override;
};

} // namespace Wexmoral::TwoD
