/*
 * Turns JSON descriptions of map pieces into live scene objects. `Build` finds the type in
 * `PieceTypes`, lets that row's function read the fields and assemble an inactive object, charges
 * its parts to a budget and only then activates it; groups and variants come back to `Build` for
 * the pieces inside them. The functions at the end walk the same JSON without building anything
 * and gather shader names and picture addresses from the same table. A row therefore has to agree
 * with what its builder draws.
 */
#include "arena/mechanics/piece_factory.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "arena/mechanics/bumper.h"
#include "arena/mechanics/clockwork_shutter.h"
#include "arena/mechanics/dashed_outline.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_bullet_curtain.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_bunker.h"
#include "arena/mechanics/map_elimination_shrink.h"
#include "arena/mechanics/map_force_field.h"
#include "arena/mechanics/map_gravity_well.h"
#include "arena/mechanics/map_kinetic_pulse.h"
#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "arena/mechanics/map_momentum_balance.h"
#include "arena/mechanics/map_phase_barrier.h"
#include "arena/mechanics/map_time_lens.h"
#include "arena/mechanics/piece_art.h"
#include "arena/mechanics/piece_builders.h"
#include "arena/mechanics/rotating_platform.h"
#include "engine/content/field_reader.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {

namespace {

constexpr int MaxCoverDurability = 32;
constexpr int MaxBunkerAmmo = 999;
// Bounds curtains, deflectors, phase barriers and force fields. Walls, covers, shutters and guides
// read a plain `Size` and are not held to it.
constexpr float MaxLength = 100;

// Declared early because `Group` and `Variants` call it, while it reaches them through the table
// further down.
SceneObject& Build(FieldReader& fields, SceneObject& parent, PieceBudget& budget);

/// A size that the art of a piece is spread along, in steps of a fraction of a unit.
Vec2 SpreadSize(FieldReader& fields) {
    const Vec2 size = fields.Size("size");
    if (size.x > MaxLength || size.y > MaxLength)
        fields.Refuse("size", fmt::format("must be at most {} on each side", MaxLength));
    return size;
}

/// Replaces a mechanic's default with the field's value, when the piece has that field.
void Tune(FieldReader& fields, std::string_view key, float& value, float min = 0, float max = Infinity) {
    value = fields.InRange(key, min, max, value);
}

void SpinIfAsked(SceneObject& root, FieldReader& fields) {
    // A missing or zero speed adds no rotating part at all, and a negative one is passed on as it
    // is.
    if (const float speed = fields.Number("degreesPerSecond", 0); speed != 0)
        MakeRotating(root).degreesPerSecond = speed;
}

void Wall(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    BuildWall(root, fields.Size("size"), color);
    SpinIfAsked(root, fields);
}

void Platform(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    BuildWall(root, fields.Size("size"), color);
    // Unlike a wall, a platform gets its rotating part whatever the speed, and without the field
    // it keeps that part's own default.
    RotatingPlatform2D& platform = MakeRotating(root);
    platform.degreesPerSecond = fields.Number("degreesPerSecond", platform.degreesPerSecond);
}

void Cover(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    const Vec2 size = fields.Size("size");
    DestructibleCover2D& cover = BuildCover(root, size, color, fields.Integer("durability", 1, MaxCoverDurability, 1));
    // The mere presence of the field chooses this kind of shatter; without it, the count below
    // keeps its default.
    cover.useCharacterStyleShatter = fields.Has("fragments");
    cover.shatterFragmentCount = fields.Integer("fragments", 4, 16, cover.shatterFragmentCount);
    SpinIfAsked(root, fields);
}

/// The shutter's track stays where it is, so both go under a root that lies in the parent's space.
void Shutter(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    SceneObject& block = root.CreateChild("Shutter");
    // The block takes over the root's placement before `BuildShutter` runs, since the shutter
    // starts from where its object stands. A piece at (3, 1) leaves its block at (3, 1) under a
    // root at the origin, so `to` is read in the same space as `position`.
    block.SetLocalPosition(root.LocalPosition());
    block.SetLocalRotation(root.LocalRotation());
    root.SetLocalPosition({});
    root.SetLocalRotation(0);

    const Vec2 size = fields.Size("size");
    ClockworkShutter2D& shutter = BuildShutter(block, size, color, fields.Point("to"));
    Tune(fields, "cycleDuration", shutter.cycleDuration, 1);
    shutter.phaseOffset = fields.Number("phaseOffset", 0);
}

void PhaseBarrier(SceneObject& root, FieldReader& fields, Color color, PieceBudget& budget) {
    // Its outline's dashes are objects that it builds once it wakes, after the piece is charged.
    const Vec2 size = SpreadSize(fields);
    // `CountUncharged` can count only objects that exist, so the dashes to come have to be
    // declared here.
    budget.Reserve(IntangibleOutlineDashCount(size));
    MapPhaseBarrier2D& barrier = BuildPhaseBarrier(root, size, color);
    Tune(fields, "intangibleDuration", barrier.intangibleDuration);
    Tune(fields, "warningDuration", barrier.warningDuration);
    Tune(fields, "solidDuration", barrier.solidDuration);
    barrier.phaseOffset = fields.Number("phaseOffset", 0);
}

void OverloadScreen(SceneObject& root, FieldReader&, Color color, PieceBudget&) {
    BuildOverloadScreen(root, color);
}

void Balance(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapMomentumBalance2D& balance = BuildBalance(root, color);
    Tune(fields, "maximumAngularSpeed", balance.maximumAngularSpeed);
    Tune(fields, "angularDamping", balance.angularDamping);
}

void TournamentGate(SceneObject& root, FieldReader&, Color color, PieceBudget&) {
    BuildTournamentGate(root, color);
}

void Bumper(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    Bumper2D& bumper = BuildBumper(root, fields.Positive("radius", 0.45f), color);
    Tune(fields, "impulse", bumper.impulse);
    Tune(fields, "torque", bumper.torque);
}

void Curtain(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapBulletCurtain2D& curtain = BuildCurtain(root, fields.InRange("length", 0.1f, MaxLength), color);
    Tune(fields, "boostMultiplier", curtain.boostMultiplier, 1, 3);
    Tune(fields, "reflectedSpeedMultiplier", curtain.reflectedSpeedMultiplier, 0.1f, 1.5f);
}

void Deflector(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    // Read before the deflector is built, because the builder needs the whole size; the retained
    // speed is then tuned on the finished mechanic.
    const Vec2 size{fields.InRange("length", 0.1f, MaxLength), fields.Positive("thickness", 0.18f)};
    Tune(fields, "retainedSpeed", BuildDeflector(root, size, color).retainedSpeed, 0.1f, 1);
}

void GravityWell(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapGravityWell2D& well = BuildGravityWell(root, fields.Positive("radius", 2.4f), color);
    Tune(fields, "acceleration", well.acceleration);
    Tune(fields, "bulletAcceleration", well.bulletAcceleration);
    well.maxInwardSpeed = fields.Positive("maxInwardSpeed", well.maxInwardSpeed);
}

void KineticPulse(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapKineticPulse2D& pulse = BuildKineticPulse(root, fields.Positive("radius", 3.3f), color);
    pulse.cycleDuration = fields.Positive("cycleDuration", pulse.cycleDuration);
    Tune(fields, "warningDuration", pulse.warningDuration);
    // Compared once both values are settled, so the defaults are checked as well: shortening only
    // the cycle can be refused too. A warning of 2 in a cycle of 2 is refused, and one of 1.9
    // passes.
    if (pulse.warningDuration >= pulse.cycleDuration)
        fields.Refuse("warningDuration", "must be shorter than the cycle");
    Tune(fields, "impulse", pulse.impulse);
    Tune(fields, "bulletImpulse", pulse.bulletImpulse);
}

void TimeLens(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapTimeLens2D& lens = BuildTimeLens(root, fields.Positive("radius", 2.2f), color);
    Tune(fields, "projectileSpeedMultiplier", lens.projectileSpeedMultiplier, 0.05f, 1);
}

void ForceField(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapForceField2D& field = BuildForceField(root, SpreadSize(fields), color);
    Tune(fields, "acceleration", field.acceleration);
    field.maxDirectionalSpeed = fields.Positive("maxDirectionalSpeed", field.maxDirectionalSpeed);
}

void Bunker(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    MapBunker2D& bunker = BuildBunker(root, color);
    bunker.ammoCapacity = fields.Integer("ammoCapacity", 1, MaxBunkerAmmo, bunker.ammoCapacity);
    // Only the fraction of a cycle matters, so 1.25 becomes 0.25.
    bunker.phaseOffset01 = Repeat(fields.Number("phaseOffset", 0), 1);
    Tune(fields, "sweepArcDegrees", bunker.sweepArcDegrees, 20, 180);
    Tune(fields, "sweepHalfCycleSeconds", bunker.sweepHalfCycleSeconds, 0.2f);
    Tune(fields, "ejectDistance", bunker.ejectDistance, 0.1f);
    Tune(fields, "ejectSpeed", bunker.ejectSpeed);
}

void EliminationShrink(SceneObject& root, FieldReader&, Color, PieceBudget&) {
    // It draws nothing of its own, which is why its row in the table has no colour.
    root.Add<MapEliminationShrink2D>();
}

void Guide(SceneObject& root, FieldReader& fields, Color color, PieceBudget&) {
    // One step below `FieldOrder`, so a guide lies behind the fields as well as the blocks. With
    // no material it is drawn flat.
    PieceArt::AddBlock(root, fields.Size("size"), color, nullptr, PieceArt::FieldOrder - 1);
}

void Group(SceneObject& root, FieldReader& fields, Color, PieceBudget& budget) {
    // Each inner piece is built, charged and activated by itself before the group's own charge,
    // which then skips it.
    for (FieldReader& piece : fields.Objects("pieces")) Build(piece, root, budget);
}

void Variants(SceneObject& root, FieldReader& fields, Color, PieceBudget& budget) {
    auto& controller = root.Add<MapMechanicVariantController2D>();
    controller.rotationKey = fields.Text("rotationKey", "");
    for (FieldReader& variant : fields.Objects("variants")) {
        // `Build` activates the pieces inside, but not this root, so they stay out of play until
        // the variant's root is activated.
        SceneObject& variantRoot =
            SceneObject::CreateInactive(fmt::format("Variant_{}", controller.VariantCount()), &root);
        controller.variants.push_back({variant.Text("name", ""), variantRoot});
        // A variant holds its pieces in the same field as a group does, so the same code reads
        // them. `Group` ignores the colour.
        Group(variantRoot, variant, {}, budget);
        // The variant has a reader of its own, which the check in `Build` does not cover. It has
        // to follow the reads of the name and the pieces, or those fields would count as unknown.
        variant.RefuseUnknown();
    }
}

// One row per kind of piece: how to build it, its default colour and the art to load for it. Slots
// left empty in the two arrays are skipped when the art is gathered.
struct PieceType {
    std::string_view name;
    void (*build)(SceneObject& root, FieldReader& fields, Color color, PieceBudget& budget);
    std::optional<Color> color = {}; ///< none for what cannot be seen
    /// The shaders of the art that it builds, by their short names: none for plain sprites, the pieces inside it
    /// aside.
    std::array<std::string_view, 2> shaders = {};
    /// The pictures of art/mechanics that it shows, by the names that `AddSprite` takes, the pieces inside it and a
    /// spin's pivot aside.
    std::array<std::string_view, 5> art = {};
};

using namespace PieceArt;

// When a builder starts to draw with another shader or picture, its row has to change too, because
// the gathering functions see only this table. The pivot of a spinning wall or cover is the
// exception: `AddPicturesOfType` adds it from the description.
constexpr PieceType PieceTypes[] = {
    {"wall", Wall, Color{0.42f, 0.68f, 1}, {BlockShader}, {BlockSprite}},
    {"cover", Cover, Color{1, 0.6f, 0.26f}, {BlockShader, CracksShader}, {BlockSprite}},
    {"platform", Platform, Color{0.35f, 0.95f, 0.8f}, {BlockShader}, {BlockSprite, PivotSprite}},
    {"shutter", Shutter, Color{1, 0.8f, 0.3f}, {BlockShader}, {BlockSprite, DotSprite}},
    {"phaseBarrier", PhaseBarrier, Color{0.5f, 0.85f, 1.1f}, {PhaseBarrierShader}, {BlockSprite}},
    {"overloadScreen", OverloadScreen, Color{0.1f, 1.55f, 2.2f}, {OverloadScreenShader}, {BlockSprite, NodeSprite}},
    {"balance", Balance, Color{0.7f, 1, 0.4f}, {BlockShader}, {BlockSprite, PivotSprite}},
    {"tournamentGate",
     TournamentGate,
     Color{1, 0.78f, 0.32f},
     {BlockShader},
     {BlockSprite, NodeSprite, GateLockSprite}},
    {"bumper", Bumper, Color{1.3f, 0.32f, 0.72f}, {}, {BumperSprite, DotSprite}},
    {"curtain", Curtain, Color{0.2f, 0.85f, 0.95f}, {AreaShader}, {BlockSprite, ChevronSprite}},
    {"deflector", Deflector, Color{0.68f, 0.52f, 1.1f}, {BlockShader}, {BlockSprite, NodeSprite}},
    {"gravityWell",
     GravityWell,
     Color{0.82f, 0.28f, 1.55f},
     {GravityWellShader},
     {BlockSprite, OrbitRingSprite, ChevronSprite, CoreSprite, DotSprite}},
    {"kineticPulse",
     KineticPulse,
     Color{1.45f, 0.72f, 0.12f},
     {KineticPulseShader},
     {BlockSprite, ChevronSprite, CoreSprite, DotSprite}},
    {"timeLens", TimeLens, Color{0.38f, 1, 1.15f}, {TimeLensShader}, {BlockSprite}},
    {"forceField", ForceField, Color{0.25f, 1, 0.65f}, {AreaShader}, {BlockSprite, ChevronSprite}},
    {"bunker", Bunker, Color{0.7f, 0.88f, 1}, {}, {BunkerDomeSprite, BunkerCannonSprite}},
    {"guide", Guide, Color{0.4f, 0.65f, 1, 0.2f}, {}, {BlockSprite}},
    {"eliminationShrink", EliminationShrink},
    {"group", Group},
    {"variants", Variants},
};

// Null for an unknown name. The pointer is into the constant table, so it stays good for the whole
// run.
const PieceType* FindType(std::string_view name) {
    const auto type = std::ranges::find(PieceTypes, name, &PieceType::name);
    return type == std::end(PieceTypes) ? nullptr : type;
}

const PieceType& TypeOf(FieldReader& fields) {
    const std::string name = fields.Text("type");
    if (const PieceType* type = FindType(name)) return *type;
    // This call must not return, as the function has no type to give back after it.
    fields.Refuse("type", fmt::format("\"{}\" is not a kind of piece", name));
}

// Makes one piece under `parent`, with whatever it holds. It either returns an active, charged
// object or destroys what it made and passes the exception on.
SceneObject& Build(FieldReader& fields, SceneObject& parent, PieceBudget& budget) {
    const PieceType& type = TypeOf(fields);
    // Inactive from the start, so that no part wakes before its fields are set. Without a name the
    // piece is called after its type.
    SceneObject& root = SceneObject::CreateInactive(fields.Text("name", std::string(type.name)), &parent);
    try {
        root.SetLocalPosition(fields.Point("position", Vec2::Zero));
        root.SetLocalRotation(fields.Number("rotation", 0));
        // A type without a colour never reads the "color" field, so giving one to a group is
        // refused below as unknown.
        type.build(root, fields, type.color ? fields.Tint("color", type.color) : Color::White, budget);
        // Has to come after the builder, which is what reads most of the fields.
        fields.RefuseUnknown();
        // Charged while still inactive, so a piece that goes past the limit is removed without
        // ever having run.
        budget.Charge(root, fields);
    } catch (...) {
        // Takes the inner pieces with it, so a failure deep in a group leaves nothing of that
        // group in the scene.
        root.DestroyImmediately();
        throw;
    }
    // Done before activation, so that mechanisms wake with their map already marked inactive. The
    // search has to include inactive objects, because the whole piece still is. Mechanisms in an
    // inner piece get this call again from each piece around them.
    for (auto* mechanic : root.GetAllInChildren<MapPlaytestMechanism2D>(Search::IncludeInactive))
        mechanic->SetMapActive(false);
    root.SetActive(true);
    return root;
}

} // namespace

// Adds the objects of this piece that no inner piece has paid for. A group of two pieces with 3
// objects each spends 3 and 3 for the pieces and then 1 for itself, 7 in all.
void PieceBudget::Charge(const SceneObject& piece, const FieldReader& fields) {
    spent += CountUncharged(piece);
    // Reaching the limit exactly is allowed.
    if (spent > limit) {
        fields.RefuseWhole(
            fmt::format("takes the map past the {} parts that a map may build, as objects and dashes", limit));
    }
    // Remembered by address, so that the count for a piece around this one stops here.
    charged.insert(&piece);
}

std::size_t PieceBudget::CountUncharged(const SceneObject& object) const {
    // Stops at the top of a charged piece, whose children were counted with it. A variant's root
    // is not charged separately, so it counts towards the piece that holds the variants.
    if (charged.contains(&object)) return 0;
    std::size_t count = 1;
    for (const SceneObject* child : object.Children()) count += CountUncharged(*child);
    return count;
}

// For building several pieces against one limit: the caller keeps the budget and passes it to each
// call.
SceneObject& BuildPiece(const nlohmann::json& description, SceneObject& parent, PieceBudget& budget,
                        const std::string& path) {
    FieldReader fields(description, path);
    return Build(fields, parent, budget);
}

SceneObject& BuildPiece(const nlohmann::json& description, SceneObject& parent, const std::string& path) {
    // A fresh budget, so the limit applies to this piece and its contents alone.
    PieceBudget budget;
    return BuildPiece(description, parent, budget, path);
}

namespace {

/// Calls `visit` with the type and the description of the piece and of every piece inside it, in any of its
/// variants. A piece of no known type is passed over, with what it holds.
template <class Visit>
void ForEachPiece(const nlohmann::json& description, const Visit& visit);

// Visits the pieces listed in a holder, but not the holder itself, which needs no type: a group or
// a single variant will do. Anything of the wrong shape is passed over in silence, where building
// would refuse it.
template <class Visit>
void ForEachPieceOf(const nlohmann::json& holder, const Visit& visit) {
    if (!holder.is_object()) return;
    if (const auto pieces = holder.find("pieces"); pieces != holder.end() && pieces->is_array()) {
        for (const nlohmann::json& piece : *pieces) ForEachPiece(piece, visit);
    }
}

template <class Visit>
void ForEachPiece(const nlohmann::json& description, const Visit& visit) {
    if (!description.is_object()) return;
    const auto typeName = description.find("type");
    // The string check has to come first, because `get_ref` throws on a value of another kind.
    const PieceType* type = typeName != description.end() && typeName->is_string()
                                ? FindType(typeName->get_ref<const std::string&>())
                                : nullptr;
    if (!type) return;
    // A piece is visited before what it holds, so results come in the order of the description.
    visit(*type, description);
    ForEachPieceOf(description, visit);
    if (const auto variants = description.find("variants"); variants != description.end() && variants->is_array()) {
        // Variants have pieces but no type of their own, so they are walked as holders;
        // `ForEachPiece` would drop them.
        for (const nlohmann::json& variant : *variants) ForEachPieceOf(variant, visit);
    }
}

void AddShadersOfType(const PieceType& type, const nlohmann::json&, ShaderUses& uses) {
    for (const std::string_view shader : type.shaders) {
        if (!shader.empty()) uses.Add(PieceArt::ShaderName(shader));
    }
    // Only a shrink's warning lights the arena's frame: the frame is drawn in every fight, but with no warning.
    if (type.build == EliminationShrink) uses.Add(NeonMaterials::FrameShaderName);
}

void AddPicturesOfType(const PieceType& type, const nlohmann::json& description, std::vector<std::string>& addresses) {
    const auto add = [&](std::string_view sprite) {
        std::string address = PieceArt::SpriteAddress(sprite);
        // Keeps the order of first use and adds nothing twice, counting addresses that the
        // caller's list already had.
        if (std::ranges::find(addresses, address) == addresses.end()) addresses.push_back(std::move(address));
    };
    for (const std::string_view sprite : type.art) {
        if (!sprite.empty()) add(sprite);
    }
    // `SpinIfAsked` turns any piece that asks for it about a pivot.
    const auto spin = description.find("degreesPerSecond");
    // A wall with a speed of 45 adds the pivot's picture; a speed of 0, or a value that is not a
    // number, does not. For a platform, which lists the pivot in its row, the check in `add` drops
    // the repeat.
    if (spin != description.end() && spin->is_number() && spin->get<double>() != 0) add(PivotSprite);
}

} // namespace

// Takes something with a "pieces" list, and adds nothing for the holder itself.
void AddShadersOfPieces(const nlohmann::json& holder, ShaderUses& uses) {
    ForEachPieceOf(holder,
                   [&](const PieceType& type, const nlohmann::json& piece) { AddShadersOfType(type, piece, uses); });
}

// Takes the description of a piece, so that piece's own shaders are added along with those of its
// contents.
void AddShadersOfPiece(const nlohmann::json& description, ShaderUses& uses) {
    ForEachPiece(description,
                 [&](const PieceType& type, const nlohmann::json& piece) { AddShadersOfType(type, piece, uses); });
}

// Covers every variant, not just one, so the pictures are known whichever variant is played.
void AddPicturesOfPieces(const nlohmann::json& holder, std::vector<std::string>& addresses) {
    ForEachPieceOf(
        holder, [&](const PieceType& type, const nlohmann::json& piece) { AddPicturesOfType(type, piece, addresses); });
}

// As with the shaders, this form starts from a piece and includes its own pictures.
void AddPicturesOfPiece(const nlohmann::json& description, std::vector<std::string>& addresses) {
    ForEachPiece(description, [&](const PieceType& type, const nlohmann::json& piece) {
        AddPicturesOfType(type, piece, addresses);
    });
}

} // namespace Wexmoral::TwoD
