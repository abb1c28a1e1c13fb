/*
 * Assembles solid map pieces on a root object that the caller supplies, adding sprites, colliders
 * and bodies and wiring them into the fields of the piece's mechanic, if it has one. Blocks go
 * through AddSolidBlock, which gives the collider and the sprite one size. Several builders then
 * fetch with Get what an earlier call added, so the order of their lines matters. The returned
 * mechanic lets the caller set whatever fields the builder leaves at their defaults.
 */
#include <fmt/core.h>

#include "arena/mechanics/bunker_occupant_hitbox.h"
#include "arena/mechanics/clockwork_shutter.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_bunker.h"
#include "arena/mechanics/map_momentum_balance.h"
#include "arena/mechanics/map_overload_screen.h"
#include "arena/mechanics/map_phase_barrier.h"
#include "arena/mechanics/map_tournament_gate.h"
#include "arena/mechanics/piece_art.h"
#include "arena/mechanics/piece_builders.h"
#include "arena/mechanics/rotating_platform.h"
#include "engine/physics/physics.h"
#include "feel/effects/effect_templates.h"

namespace Wexmoral::TwoD {

using namespace PieceArt;

namespace {

constexpr Color CrackColor{1.5f, 1.4f, 1.25f, 1};
constexpr Color LockedColor{1.5f, 0.3f, 0.3f, 1};

constexpr float SocketDistance = 0.3f; ///< from a bunker's back
constexpr float BunkerEntryRadius = 0.66f;
constexpr float BunkerHitRadius = 0.5f;
constexpr float CannonLength = 0.86f;

// The collider goes on the same object as the sprite, which is why callers can fetch it afterwards
// with Get<BoxCollider>.
SpriteRenderer& AddSolidBlock(SceneObject& object, Vec2 size, Color color, MaterialPtr material) {
    object.Add<BoxCollider>(size);
    return AddBlock(object, size, color, std::move(material));
}

/// A dim line, with a stop at each end, that shows where a shutter will go.
void AddTrack(SceneObject& parent, Vec2 from, Vec2 to, Color color) {
    SceneObject& track = parent.CreateChild("ShutterTrack");
    // The line is centred between its ends and turned along them: from (0, 0) to (4, 0) it sits at
    // (2, 0), 4 long. The stops hang on the parent instead, because their positions are given in
    // the parent's space.
    track.SetLocalPosition(Lerp(from, to, 0.5f));
    track.SetLocalRotation((to - from).Angle());
    AddBlock(track, {Distance(from, to), 0.035f}, color.WithAlpha(0.25f), nullptr, FieldOrder);
    for (const Vec2 stop : {from, to})
        AddSprite(parent, "ShutterStop", DotSprite, color.WithAlpha(0.45f), FieldOrder, stop, 0.7f);
}

// The shell is created inactive and without a parent, so whoever calls this has to place and
// activate it. The muzzle child takes its name from MapBunker2D's own constant, so that both sides
// agree on it.
SceneObject& BuildMountedShell() {
    SceneObject& shell = SceneObject::CreateInactive("MountedShell");
    shell.Add<BunkerOccupantHitbox2D>();
    shell.Add<CircleCollider>(BunkerHitRadius, true);
    AddSprite(shell, "Cannon", BunkerCannonSprite, Color::White, HighlightOrder);
    shell.CreateChild(std::string(MapBunker2D::MountedMuzzleName)).SetLocalPosition({CannonLength, 0});
    return shell;
}

// `side` is 1 for the upper panel and -1 for the lower; it mirrors the panel's and the lights'
// heights about the gate's centre.
BoxCollider& AddGatePanel(MapTournamentGate2D& gate, std::string name, float side, Color color) {
    using Gate = MapTournamentGate2D;
    SceneObject& panel = gate.Object().CreateChild(std::move(name));
    panel.SetLocalPosition({0, side * Gate::ClosedPanelY});
    gate.panelRenderers.emplace_back(
        AddSolidBlock(panel, {Gate::PanelWidth, Gate::PanelHeight}, color, BlockMaterial(Pattern::Stripes)));
    // The lights are children of the gate, not of the panel, so moving a panel leaves them where
    // they are. For the lower side they sit at (-0.42, -3.6) and (0.42, -3.6).
    for (const float x : {-0.42f, 0.42f}) {
        gate.statusRenderers.emplace_back(
            AddSprite(gate.Object(), "StatusLight", NodeSprite, LockedColor, DetailOrder, {x, side * 3.6f}, 0.8f));
    }
    return *panel.Get<BoxCollider>();
}

} // namespace

void BuildWall(SceneObject& root, Vec2 size, Color color) {
    AddSolidBlock(root, size, color, BlockMaterial(Pattern::Plain));
}

DestructibleCover2D& BuildCover(SceneObject& root, Vec2 size, Color color, int durability) {
    AddSolidBlock(root, size, color, BlockMaterial(Pattern::Bricks));
    auto& cover = root.Add<DestructibleCover2D>();
    cover.maxDurability = durability;
    cover.enableHitFlash = true;
    cover.breakBurstTemplate = EffectTemplates::CoverBurst;
    // The overlays number one fewer than the durability: 3 gives Crack_0 and Crack_1, while 1 or
    // less gives none.
    for (int i = 0; i < durability - 1; ++i) {
        SceneObject& overlay = root.CreateChild(fmt::format("Crack_{}", i));
        SpriteRenderer& crack = AddBlock(overlay, size, CrackColor, SharedMaterial(CracksShader), DetailOrder);
        // The cracks share one material, so the seed is set on the renderer's own properties to
        // tell the overlays apart.
        crack.properties.SetFloat("_Seed", static_cast<float>(i));
        cover.crackRenderers.emplace_back(crack);
    }
    return cover;
}

// Call this on a root that already has a sprite, such as one BuildWall has finished: the pivot's
// colour is read from that sprite without a null check.
RotatingPlatform2D& MakeRotating(SceneObject& root) {
    root.Add<RigidBody>(BodyType::Kinematic);
    AddSprite(root, "Pivot", PivotSprite, root.Get<SpriteRenderer>()->color, HighlightOrder, {}, 0.7f);
    return root.Add<RotatingPlatform2D>();
}

ClockworkShutter2D& BuildShutter(SceneObject& root, Vec2 size, Color color, Vec2 farPoint) {
    auto& shutter = root.Add<ClockworkShutter2D>();
    shutter.shutterBody = root.Add<RigidBody>(BodyType::Kinematic);
    shutter.statusRenderers = {AddSolidBlock(root, size, color, BlockMaterial(Pattern::Stripes))};
    // The root's present position becomes one end of the run, so it must be placed before this
    // call. Both ends are in the space of the root's parent, which must exist.
    shutter.localPointA = root.LocalPosition();
    shutter.localPointB = farPoint;
    // The track is hung on the parent, since as a child of the root it would travel along with the
    // shutter.
    AddTrack(*root.Parent(), shutter.localPointA, farPoint, color);
    return shutter;
}

MapPhaseBarrier2D& BuildPhaseBarrier(SceneObject& root, Vec2 size, Color color) {
    auto& barrier = root.Add<MapPhaseBarrier2D>();
    barrier.visualRenderers = {AddSolidBlock(root, size, color, SharedMaterial(PhaseBarrierShader))};
    // This finds the collider that AddSolidBlock has just added, so it has to follow that line.
    barrier.barrierCollider = root.Get<BoxCollider>();
    return barrier;
}

MapOverloadScreen2D& BuildOverloadScreen(SceneObject& root, Color color) {
    constexpr Vec2 size{MapOverloadScreen2D::BarrierWorldWidth, MapOverloadScreen2D::BarrierWorldHeight};
    auto& screen = root.Add<MapOverloadScreen2D>();
    screen.readyColor = color;
    screen.screenRenderer = AddSolidBlock(root, size, Color::White, SharedMaterial(OverloadScreenShader));
    screen.screenCollider = root.Get<BoxCollider>();
    // The charge nodes are spread over the height of the screen and stored in the order in which
    // SpreadAlong yields them.
    for (const float y : SpreadAlong(size.y, 1.3f))
        screen.chargeNodes.emplace_back(AddSprite(root, "ChargeNode", NodeSprite, Color::White, DetailOrder, {0, y}));
    return screen;
}

MapMomentumBalance2D& BuildBalance(SceneObject& root, Color color) {
    constexpr Vec2 size{MapMomentumBalance2D::BeamWidth, MapMomentumBalance2D::BeamHeight};
    auto& balance = root.Add<MapMomentumBalance2D>();
    balance.pivotBody = root.Add<RigidBody>(BodyType::Kinematic);
    balance.pivotBody->continuous = true;
    // The body belongs to the root, while the beam's sprite and collider sit on a child. The pivot
    // sprite is attached to the root, beside the beam.
    SceneObject& beam = root.CreateChild("Beam");
    balance.beamRenderer = AddSolidBlock(beam, size, color, BlockMaterial(Pattern::Ruler));
    balance.beamCollider = beam.Get<BoxCollider>();
    AddSprite(root, "Pivot", PivotSprite, color, DetailOrder);
    return balance;
}

MapTournamentGate2D& BuildTournamentGate(SceneObject& root, Color color) {
    auto& gate = root.Add<MapTournamentGate2D>();
    // The order of these two calls fixes the order of the gate's lists: panel 0 and lights 0 and 1
    // are the upper ones, panel 1 and lights 2 and 3 the lower.
    gate.upperCollider = AddGatePanel(gate, "UpperGatePanel", 1, color);
    gate.lowerCollider = AddGatePanel(gate, "LowerGatePanel", -1, color);
    gate.centerLock = AddSprite(root, "CenterLock", GateLockSprite, LockedColor, HighlightOrder);
    return gate;
}

MapBunker2D& BuildBunker(SceneObject& root, Color color) {
    constexpr Vec2 socket{SocketDistance, 0};
    auto& bunker = root.Add<MapBunker2D>();
    bunker.entryTrigger = root.Add<CircleCollider>(BunkerEntryRadius, true);
    // The entry circle is centred on the socket, not on the root, so it lines up with the dome and
    // the occupant.
    bunker.entryTrigger->SetOffset(socket);
    bunker.occupantSocket = root.CreateChild("OccupantSocket");
    bunker.occupantSocket->SetLocalPosition(socket);
    bunker.fixedDome = AddSprite(root, "FixedDome", BunkerDomeSprite, color, BlockOrder, socket);
    bunker.emptyShell =
        AddSprite(root, "EmptyShell", BunkerCannonSprite, color.Brightened(0.55f), DetailOrder, socket).Object();
    // The function itself is stored, not its result, so no shell exists until something calls it.
    bunker.mountedShellTemplate = BuildMountedShell;
    return bunker;
}

} // namespace Wexmoral::TwoD
