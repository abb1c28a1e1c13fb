/*
 * Submits its mesh as it stands, with the object's local-to-world transform, at each draw.
 */
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

namespace Wexmoral {

class MeshRenderer final : public MaterialRenderer {
public:
    Mesh mesh; ///< in local units

    void Draw(DrawList& list) override { Submit(list, mesh, Object().LocalToWorld()); }
};

} // namespace Wexmoral
