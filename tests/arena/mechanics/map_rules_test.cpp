/*
 * Checks rules that reach beyond a single piece: how piece JSON is refused, how much a map may
 * build, which variant is shown, and how geometry, the shrinking arena, the perimeter and the
 * transition bridge behave. Refused JSON shows up as std::invalid_argument with the path of the
 * field or piece at fault. Geometry and the bridge answer with false instead, geometry with a
 * logged message as well.
 */
#include "arena/bounds/arena_bounds.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_destruction_rules.h"
#include "arena/mechanics/map_elimination_shrink.h"
#include "arena/mechanics/map_stationary_perimeter.h"
#include "arena/mechanics/map_time_lens.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mechanics/piece_art.h"
#include "mechanics_test.h"

namespace Wexmoral::TwoD {
namespace {

using MapRules = MechanicsTest;

TEST_F(MapRules, AMalformedPieceIsRefusedByFieldAndLeavesNothing) {
    // Each message gives the path from the piece down to the field. In the last case the first
    // entry of the group is fine and the second has the misspelt key, so the path holds index 1.
    // The values 2.5 and 1e30 share a message, as one is not whole and the other is far past 999.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "piece must be an object"},
        {R"({"type": "moat"})", "piece.type \"moat\" is not a kind of piece"},
        {R"({"type": "wall"})", "piece.size is missing"},
        {R"({"type": "wall", "size": [1, 0]})", "piece.size must be a list of two numbers above 0"},
        {R"({"type": "bumper", "radius": "big"})", "piece.radius must be a number"},
        {R"({"type": "bumper", "color": [1]})", "piece.color must be [r, g, b] or [r, g, b, a]"},
        {R"({"type": "bunker", "ammoCapacity": 2.5})", "piece.ammoCapacity must be a whole number from 1 to 999"},
        {R"({"type": "bunker", "ammoCapacity": 1e30})", "piece.ammoCapacity must be a whole number from 1 to 999"},
        // Its outline would be a million dashes.
        {R"({"type": "phaseBarrier", "size": [222222, 51]})", "piece.size must be at most 100 on each side"},
        // Its rows of arrows are spread along it in the same way.
        {R"({"type": "forceField", "size": [400, 2]})", "piece.size must be at most 100 on each side"},
        {R"({"type": "group", "pieces": [{"type": "balance"}, {"type": "timeLens", "raduis": 2}]})",
         "piece.pieces[1].raduis is not a known field"},
    };
    for (const auto& [json, message] : cases) {
        try {
            Build(json);
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), message);
        }
        // Even a group whose first entry was valid must be gone. It also means that no case can
        // affect the next.
        EXPECT_TRUE(map->Children().empty()) << json;
    }
}

/// Counts it and all below it.
std::size_t ObjectsIn(const SceneObject& object) {
    std::size_t count = 1;
    for (const SceneObject* child : object.Children()) count += ObjectsIn(*child);
    return count;
}

TEST_F(MapRules, AMapsPiecesShareOneBudgetHoweverTheyAreNested) {
    // Joins the copies with commas but adds no brackets, so the result fits inside a nested list
    // as well as at the top level.
    const auto many = [](std::string_view piece, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(piece);
        return list;
    };
    // Each builds an object, and draws 1882 dashes round it once it wakes.
    const std::string barrier = R"({"type": "phaseBarrier", "size": [100, 100]})";
    // A barrier counts 1 + 1882 = 1883 parts. Five make 9415 and a sixth would make 11298, so
    // index 5 is refused; a few enclosing objects do not change that. Variants add up although
    // they take turns, so the third barrier of the second one is the sixth. Covers count 1 + 31 =
    // 32: 312 make 9984 and one more would make 10016. Empty groups count 1 each, so exactly 10000
    // fit.
    const std::pair<std::string, std::string> cases[] = {
        {many(barrier, 1600), "pieces[5]"},
        {R"({"type": "group", "pieces": [)" + many(barrier, 1600) + "]}", "pieces[0].pieces[5]"},
        {R"({"type": "variants", "variants": [{"pieces": [)" + many(barrier, 3) + R"(]}, {"pieces": [)" +
             many(barrier, 3) + "]}]}",
         "pieces[0].variants[1].pieces[2]"},
        // An object with 31 cracks laid over it.
        {many(R"({"type": "cover", "size": [1, 1], "durability": 32})", 1000), "pieces[312]"},
        {many(R"({"type": "group", "pieces": []})", 20000), "pieces[10000]"},
    };
    for (const auto& [pieces, refused] : cases) {
        // One budget is handed to every BuildPiece call of a case, which is how parts add up
        // across pieces. A new one for each case starts the count again.
        PieceBudget budget;
        std::size_t index = 0;
        try {
            for (const nlohmann::json& piece : nlohmann::json::parse("[" + pieces + "]"))
                BuildPiece(piece, *map, budget, fmt::format("pieces[{}]", index++));
            ADD_FAILURE() << refused << " was built";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), refused +
                                        " takes the map past the 10000 parts that a map may build, as objects "
                                        "and dashes");
        }
        // The refused piece is gone, and those before it are within the budget.
        EXPECT_LE(ObjectsIn(*map) - 1, PieceBudget::MapParts);
        // Walks a copy, because destroying a piece changes the list of children.
        for (SceneObject* piece : std::vector(map->Children())) piece->DestroyImmediately();
    }
}

TEST_F(MapRules, VariantsTakeTurnsOncePerActivatedInstance) {
    const auto build = [&]() -> MapMechanicVariantController2D& {
        return *Build(R"({"type": "variants", "rotationKey": " key ", "variants": [
            {"name": "A", "pieces": [{"type": "timeLens"}]}, {"name": "B", "pieces": [{"type": "timeLens"}]},
            {"name": "C", "pieces": []}]})")
                    .Get<MapMechanicVariantController2D>();
    };
    std::string shown;
    // The turn is kept per key and outlives the instances. One that is built but never activated
    // takes no turn, and switching the shown one off and on again takes no second turn, so four
    // visits over three variants give A, B, C and A again.
    for (int visit = 0; visit < 4; ++visit) {
        build(); // preloaded and never shown
        auto& controller = build();
        for (const bool active : {true, false, true}) controller.SetMapActive(active);
        shown += controller.ActiveVariantDisplayName();
    }
    EXPECT_EQ(shown, "ABCA");

    auto& forced = build();
    // The number lies outside the three variants, yet a valid one, B at index 1, is what shows.
    forced.DebugSelectVariant(-4);
    forced.SetMapActive(true);
    // The lens of the hidden variant is inactive, so a plain search would miss it. C has no
    // pieces, which leaves the lens of A at 0 and that of B at 1.
    const auto lenses = forced.Object().GetAllInChildren<MapTimeLens2D>(Search::IncludeInactive);
    EXPECT_FALSE(lenses[0]->IsMapActive() || lenses[0]->Object().ActiveInHierarchy());
    EXPECT_TRUE(lenses[1]->IsActiveAndEnabled());
    EXPECT_EQ(build().ActiveVariantIndex(), 1);
}

TEST_F(MapRules, GeometryBecomesCoverOrGoes) {
    ArenaMapDefinition2D& definition = *map->Get<ArenaMapDefinition2D>();
    EXPECT_FALSE(MapDestructionRules2D::Apply(definition));
    EXPECT_EQ(TakeLogged("missing its Geometry root"), 1);

    SceneObject& geometry = Build(
        R"({"type": "group", "name": "Geometry", "pieces": [{"type": "wall", "size": [1, 1]}, {"type": "bumper"}]})");
    // With the flag set, geometry is converted where possible instead of cleared. Of the wall and
    // the bumper one child is left, and it is cover.
    definition.preserveAuthoredGeometry = true;
    EXPECT_TRUE(MapDestructionRules2D::Apply(definition));
    RunFrames();
    ASSERT_EQ(geometry.Children().size(), 1u);
    EXPECT_TRUE(geometry.Children()[0]->Get<DestructibleCover2D>());

    // A collider with nothing drawn is not converted but reported, and Apply returns false. Once
    // the flag is off the same object is no obstacle, since everything under Geometry goes.
    geometry.CreateChild("Unseen").Add<BoxCollider>();
    EXPECT_FALSE(MapDestructionRules2D::Apply(definition));
    EXPECT_EQ(TakeLogged("Interior collider 'Unseen'"), 1);

    definition.preserveAuthoredGeometry = false;
    EXPECT_TRUE(MapDestructionRules2D::Apply(definition));
    RunFrames();
    EXPECT_TRUE(geometry.Children().empty());
}

TEST_F(MapRules, TheArenaNarrowsFiveSecondsIntoARoundWithOpponents) {
    SceneObject& arena = SceneObject::Create("ArenaBounds");
    arena.Add<ArenaBounds2D>();
    auto& shrink = arena.Add<ArenaShrink2D>();
    auto& mechanic = Place<MapEliminationShrink2D>(R"({"type": "eliminationShrink"})");
    // With a count of 1 there is no opponent, so even 6 s, longer than the delay of 5, leaves the
    // width alone.
    mechanic.BeginRound(&shrink, 1);
    RunSeconds(6);
    EXPECT_EQ(shrink.TargetWidthScale(), 1);

    mechanic.BeginRound(&shrink, 2);
    // The two waits end at 4.9 s and 5.1 s, just before and just after the delay runs out. The
    // target then drops to 0.6 while the narrowing itself is still under way.
    RunSeconds(4.9);
    EXPECT_EQ(shrink.TargetWidthScale(), 1);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(shrink.TargetWidthScale(), 0.6f);
    EXPECT_TRUE(mechanic.IsAnimating());
    // A new round in the middle of the narrowing has to restore the full target at once, with no
    // time run.
    mechanic.BeginRound(&shrink, 2);
    EXPECT_EQ(shrink.TargetWidthScale(), 1);
}

TEST_F(MapRules, OnlyThePerimeterFades) {
    const auto sprite = [&](const char* json) { return Build(json).GetInChildren<SpriteRenderer>(); };
    const auto* rail = sprite(R"({"type": "deflector", "length": 3})");
    const auto* wall = sprite(R"({"type": "wall", "size": [1, 1]})");
    auto* hidden = sprite(R"({"type": "guide", "name": "OuterGuide_Top", "size": [1, 1]})");
    // Fading must reach a renderer that is switched off without switching it on. Its alpha ends at
    // 0.1 and not 0.5, so the fade is not simply written in as the alpha.
    hidden->SetEnabled(false);
    auto& perimeter = map->Add<MapStationaryPerimeter2D>();
    perimeter.Initialize();
    perimeter.SetSlideAppearance(0.5f);
    EXPECT_EQ(rail->color.a, 0.5f);
    EXPECT_EQ(wall->color.a, 1);
    EXPECT_FLOAT_EQ(hidden->color.a, 0.1f);
    EXPECT_FALSE(hidden->Enabled());
}

TEST_F(MapRules, BridgeFadesAtBothEndsAndNeedsItsBackdropsToOverlapIt) {
    const MaterialPtr material = std::make_shared<Material>(
        Shader::Parse("#pragma name Test\nuniform vec4 _EdgeFeather;\nvec4 Shade() { return _EdgeFeather; }\n"));
    const auto block = [&](float x, float width) -> SpriteRenderer& {
        SceneObject& object = map->CreateChild("Block");
        object.SetLocalPosition({x, 0});
        return PieceArt::AddBlock(object, {width, 18}, Color::White, material);
    };
    SpriteRenderer& art = block(0, 10);
    auto& bridge = art.Object().Add<MapTransitionBridge2D>();
    // Alpha is already at half here, so fading in takes up only a small first part of the
    // transition.
    bridge.SetTransitionProgress(0.06f);
    EXPECT_NEAR(art.color.a, 0.5f, 0.001f);
    bridge.SetTransitionProgress(1);
    EXPECT_FALSE(art.Enabled());

    // The art spans -5 to 5. A left backdrop of width 8 ends at -6 and leaves a gap, so the call
    // is refused, while width 12 ends at -4 and overlaps by 1. The right one starts at 3 and
    // overlaps by 2. Divided by the art's width of 10, these give the feathers 0.1 and 0.2.
    EXPECT_FALSE(bridge.UsePhoneArtworkAppearance(material, &block(-10, 8), &block(10, 14), {}, false, false, {}));
    ASSERT_TRUE(bridge.UsePhoneArtworkAppearance(material, &block(-10, 12), &block(10, 14), {}, false, false, {}));
    EXPECT_EQ(art.properties.GetVector("_EdgeFeather"), (Vec4{0.1f, 0.2f}));
    // The same progress gave half alpha before. With feathered edges the art no longer fades as a
    // whole.
    bridge.SetTransitionProgress(0.06f);
    EXPECT_EQ(art.color.a, 1);
}

} // namespace
} // namespace Wexmoral::TwoD
