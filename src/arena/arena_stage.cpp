#include "arena/arena_stage.h"

#include "arena/bounds/arena_bounds.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_frame_flow.h"
#include "arena/maps/arena_frame_layout.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/arena_presentation.h"
#include "engine/physics/collider.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {

ArenaMapManager2D& BuildArenaStage() {
    constexpr int BackdropOrder = -100;
    constexpr int FrameOrder = -1;
    // Both shaders draw by position alone.
    const SpritePtr blank = Sprite::Load("art/arena/Blank");

    SceneObject& stage = SceneObject::Create("Arena");
    const ArenaBounds2D& bounds = stage.Add<ArenaBounds2D>();
    stage.CreateChild(ArenaPresentation::BackdropName)
        .Add<SpriteRenderer>(blank, BackdropOrder, Material::Create("Wexmoral/TwoD/ArenaBackdrop"));
    auto& frame =
        stage.CreateChild(ArenaFrameLayout2D::FrameName).Add<SpriteRenderer>(blank, FrameOrder, NeonMaterials::Frame());
    const FrameTube tube = FrameTube::Of(*frame.material->shader);
    frame.hollowEdges = ArenaFrameLayout2D::DrawnEdges(tube);
    frame.hollowMargin = ArenaFrameLayout2D::UndrawnEdges(tube);
    ArenaFrameLayout2D::SetSize(frame, bounds.Size());
    frame.Object().Add<ArenaFrameFlow2D>().sortingOrder = FrameOrder;
    for (const std::string_view name : ArenaWalls::Names) {
        SceneObject& wall = stage.CreateChild(std::string(name));
        wall.Add<ArenaWall2D>();
        wall.Add<BoxCollider>();
    }
    stage.Add<ArenaShrink2D>(); // sizes and places the walls
    return SceneObject::Create("ArenaMapManager2D").Add<ArenaMapManager2D>();
}

} // namespace Wexmoral::TwoD
