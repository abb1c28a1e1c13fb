#include "arena/arena_stage.h"

#include "arena/bounds/arena_bounds.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_frame_flow.h"
#include "arena/maps/arena_frame_layout.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/arena_presentation.h"
#include "arena/maps/map_template.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "feel/effects/neon_materials.h"
#include "feel/effects/screen/arena_glow_bootstrap.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::string_view BackdropShaderName = "Wexmoral/TwoD/ArenaBackdrop";
constexpr std::string_view BlankSprite = "art/arena/Blank";

} // namespace

ArenaMapManager2D& BuildArenaStage() {
    constexpr int BackdropOrder = -100;
    constexpr int FrameOrder = -1;
    // Both shaders draw by position alone.
    const SpritePtr blank = Sprite::Load(BlankSprite);

    SceneObject& stage = SceneObject::Create("Arena");
    const ArenaBounds2D& bounds = stage.Add<ArenaBounds2D>();
    stage.CreateChild(ArenaPresentation::BackdropName)
        .Add<SpriteRenderer>(blank, BackdropOrder, Material::Create(BackdropShaderName));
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

void DrawArenaStageAhead(Renderer::SceneKind scene) {
    for (const MaterialPtr& material : {Material::Create(BackdropShaderName), NeonMaterials::Frame()})
        Renderer::Get().DrawAheadOver(material, std::string(BlankSprite), scene);
}

ShaderUses ArenaStageShaders() {
    ShaderUses uses;
    // Only a map's shrink warns on the frame (`MapEliminationShrink2D`).
    uses.Add(BackdropShaderName).Add(NeonMaterials::FrameShaderName, {{"_ShrinkWarning", true}});
    // The frame is split while only its comets move where its still part is kept (`ArenaFrameFlow2D`).
    if (Renderer::Get().KeepsWhatShowsEdgesIn(ArenaGlowBootstrap2D::AntiAliasingSamples()))
        uses.Add(NeonMaterials::FrameStillShaderName).Add(NeonMaterials::FrameFlowShaderName);
    // The gradient that a slide lays between two maps that no art joins.
    uses.Add(TransitionFallback::ShaderName);
    return uses;
}

} // namespace Wexmoral::TwoD
