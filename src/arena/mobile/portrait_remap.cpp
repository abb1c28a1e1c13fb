/*
 * Turns a map from its authored size into the portrait arena, in place and once. Apply first moves
 * and resizes the whole tree, then corrects the mechanisms that hold their own travel or size,
 * fits the backgrounds and leaves a marker child. Nodes under a RigidGroup follow its anchor with
 * one scale, while the others are mapped one by one from world positions recorded before anything
 * moves.
 */
#include "arena/maps/arena_map_definition.h"
#include "arena/maps/map_ambient_motion.h"
#include "arena/mechanics/clockwork_shutter.h"
#include "arena/mechanics/map_bunker.h"
#include "arena/mechanics/map_geometry_size.h"
#include "arena/mechanics/map_momentum_balance.h"
#include "arena/mechanics/map_overload_screen.h"
#include "arena/mechanics/map_tournament_gate.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "engine/physics/collider.h"

namespace Wexmoral::TwoD::MobileArenaLayout2D {
namespace {

constexpr const char* AppliedMarkerName = "MobileLayoutApplied";
constexpr Vec2 OverloadScreenSize{1.12f, 9.35f};
/// A piece this many times as long as it is thick is a bar, which keeps its thickness.
constexpr float BarRatio = 3;

/// Pieces that move as one and keep their shape.
struct RigidGroup {
    const SceneObject* anchor;
    Vec2 from, to; ///< of the anchor, in the world
    float scale = 1;
};

template <class T>
std::vector<T*> AllIn(const SceneObject& root) {
    return root.GetAllInChildren<T>(Search::IncludeInactive);
}

const RigidGroup* GroupOf(const SceneObject& object, const std::vector<RigidGroup>& groups) {
    // The first match wins, so a node under two anchors follows the one that CollectGroups added
    // earlier.
    const auto group = std::ranges::find_if(groups, [&](const RigidGroup& it) { return object.IsUnder(*it.anchor); });
    return group == groups.end() ? nullptr : &*group;
}

std::vector<RigidGroup> CollectGroups(const SceneObject& root) {
    std::vector<RigidGroup> groups;
    const auto add = [&](const SceneObject& anchor) -> RigidGroup& {
        return groups.emplace_back(
            RigidGroup{&anchor, anchor.Position(), root.Position() + MapPosition(anchor.Position() - root.Position())});
    };
    for (const auto* mechanism : AllIn<MapPlaytestMechanism2D>(root)) {
        if (KeepsCircularShape(mechanism) || dynamic_cast<const MapTournamentGate2D*>(mechanism)) {
            add(mechanism->Object());
        } else if (dynamic_cast<const MapMomentumBalance2D*>(mechanism)) {
            add(mechanism->Object()).scale = BalanceScale;
        } else if (dynamic_cast<const MapBunker2D*>(mechanism)) {
            // It keeps its distance from its side wall.
            RigidGroup& bunker = add(mechanism->Object());
            // With an arena 4 units narrower and the root at x 0, a bunker at 5 goes to 3 and one
            // at -5 goes to -3: each side moves in by half the difference.
            bunker.to.x =
                bunker.from.x - Sign(bunker.from.x - root.Position().x) * (AuthoredArenaSize.x - ArenaSize.x) / 2;
        }
    }
    // A bridge's target is its present position, so it stays put along with what hangs under it.
    for (const auto* bridge : AllIn<MapTransitionBridge2D>(root))
        add(bridge->Object()).to = bridge->Object().Position();
    // Circles come last because one that already belongs to a mechanism or bridge must move with
    // it, not get an anchor of its own.
    for (const auto* circle : AllIn<CircleCollider>(root)) {
        if (!GroupOf(circle->Object(), groups)) add(circle->Object());
    }
    return groups;
}

bool IsBackground(const SceneObject& node) {
    // The walk up through the parents makes a node below a background count as one, whatever its
    // own name.
    return node.Name() == "Backdrop" || node.Name().find("Background") != std::string::npos ||
           (node.Parent() && IsBackground(*node.Parent()));
}

Vec2 DimensionFactors(const SceneObject& node) {
    const auto* box = node.Get<BoxCollider>();
    const auto* renderer = node.Get<SpriteRenderer>();
    const Vec2 size = (box ? box->Size() : renderer ? renderer->LocalSize() : Vec2::Zero) * Abs(node.WorldScale());
    // A 6 by 1 piece is a bar, a 3 by 1 piece is not. The length of the mapped unit direction is
    // the stretch along the bar, so a tilted bar gets a mix of both axis scales.
    if (size.x > BarRatio * size.y) return {MapPosition(node.Right()).Length(), 1};
    if (size.y > BarRatio * size.x) return {1, MapPosition(node.Up()).Length()};
    return Vec2::Splat(std::min(PositionScale.x, PositionScale.y));
}

void ResizeNode(const SceneObject& node, Vec2 factors) {
    if (DistanceSquared(factors, Vec2::One) < 1e-10f) return;
    auto* box = node.Get<BoxCollider>();
    if (box) {
        box->SetSize(box->Size() * factors);
        box->SetOffset(box->Offset() * factors);
    }
    // Only blocks look right when stretched.
    auto* renderer = node.Get<SpriteRenderer>();
    if (renderer && renderer->sprite && (box || factors.x == factors.y || renderer->sprite->name == "Block2D")) {
        MapGeometrySize2D::SetLocalSize(*renderer, renderer->LocalSize() * factors);
    }
}

// Lists parents before their children, the order in which MoveAndResize must place them: moving a
// parent carries its children along, so each child is set afterwards.
void RecordPositions(const SceneObject& parent, std::vector<std::pair<SceneObject*, Vec2>>& recorded) {
    for (SceneObject* child : parent.Children()) {
        recorded.emplace_back(child, child->Position());
        RecordPositions(*child, recorded);
    }
}

void MoveAndResize(const SceneObject& root) {
    const std::vector<RigidGroup> groups = CollectGroups(root);
    std::vector<std::pair<SceneObject*, Vec2>> recorded;
    RecordPositions(root, recorded);
    for (const auto& [node, position] : recorded) {
        if (const RigidGroup* group = GroupOf(*node, groups)) {
            node->SetPosition(group->to + (position - group->from) * group->scale);
            ResizeNode(*node, Vec2::Splat(group->scale));
        } else {
            node->SetPosition(root.Position() + MapPosition(position - root.Position()));
            if (!IsBackground(*node)) ResizeNode(*node, DimensionFactors(*node));
        }
    }
}

void RemapTravel(ClockworkShutter2D& shutter) {
    const Affine& parent = shutter.Object().Parent()->LocalToWorld();
    // The points are treated as directions, so the parent's position drops out: each goes to world
    // space, is mapped, and returns to the parent's space.
    for (Vec2* point : {&shutter.localPointA, &shutter.localPointB})
        *point = parent.Inverse().Vector(MapPosition(parent.Vector(*point)));
}

void CoverPortraitView(SpriteRenderer& background) {
    const Vec2 cover =
        Vec2{ArenaSize.x + 2, MapVisualHeight} / (background.LocalSize() * Abs(background.Object().WorldScale()));
    // The larger factor on both axes covers the view without distortion. Factors of 1.2 and 1.8
    // give 1.8 for both, and the surplus width hangs over.
    MapGeometrySize2D::SetLocalSize(background, background.LocalSize() * std::max(cover.x, cover.y));
}

} // namespace

void Apply(ArenaMapDefinition2D& map, float slideDistance) {
    SceneObject& root = map.Object();
    // Sizes and positions are multiplied in place, so a second pass would scale the map again.
    if (root.FindChild(AppliedMarkerName)) return;
    MoveAndResize(root);

    // The gate that parts left from right comes to part top from bottom.
    for (auto* gate : AllIn<MapTournamentGate2D>(root))
        gate->Object().SetLocalRotation(gate->Object().LocalRotation() + 90);
    for (auto* motion : AllIn<MapAmbientMotion2D>(root)) motion->RemapLayoutTravel(PositionScale);
    for (auto* shutter : AllIn<ClockworkShutter2D>(root)) RemapTravel(*shutter);
    for (auto* screen : AllIn<MapOverloadScreen2D>(root))
        screen->SetLayoutSize(OverloadScreenSize * Vec2{1, PositionScale.y});
    for (auto* bridge : AllIn<MapTransitionBridge2D>(root))
        bridge->FitAuthoredSize(TransitionSize(slideDistance), true);
    // MoveAndResize leaves a background outside any group at its old size, so its scale is worked
    // out here.
    for (auto* renderer : AllIn<SpriteRenderer>(root)) {
        if (renderer->sprite && IsBackground(renderer->Object())) CoverPortraitView(*renderer);
    }
    root.CreateChild(AppliedMarkerName);
}

} // namespace Wexmoral::TwoD::MobileArenaLayout2D
