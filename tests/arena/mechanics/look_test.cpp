/*
 * Draws pieces through one camera and compares the pictures, so that a look which stops reacting
 * is noticed. One test changes shader properties by hand; the other two build a whole scene, draw
 * it idle, then bring in fighters, shots or blows and draw it again. The comparisons ask for a
 * difference, not for a particular picture.
 */
#include "arena/mechanics/destructible_cover.h"
#include "engine/render/camera.h"
#include "mechanics_test.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

class Look : public MechanicsTest {
protected:
    // Members are initialised before this body runs, so camera exists here although it is declared
    // further down.
    Look() {
        camera.orthographicSize = 5.6f;
        camera.backgroundColor = {0.015f, 0.025f, 0.05f};
        camera.bloom.active = true;
    }

    void BuildLive(std::string_view pieces) {
        for (const nlohmann::json& piece : nlohmann::json::parse(pieces)) BuildPiece(piece, *map);
        // Switching on is a second pass, so no mechanism is active until the whole list has been
        // built.
        for (auto* mechanic : map->GetAllInChildren<MapPlaytestMechanism2D>()) mechanic->SetMapActive(true);
    }

    Camera& camera = SceneObject::Create("Camera").Add<Camera>();
};

TEST_F(Look, EveryShaderPropertyShows) {
    struct Case {
        const char* piece;
        std::vector<std::string_view> properties; ///< each is changed on top of those before it
    };
    const Case cases[] = {
        {R"({"type": "gravityWell"})", {"_FlowTime", "_Activity", "_Opacity"}},
        {R"({"type": "kineticPulse"})", {"_WarningProgress", "_WarningPulse", "_ReleaseProgress", "_Opacity"}},
        {R"({"type": "timeLens"})", {"_FlowTime", "_Activity", "_EntryPulse", "_EntryDirection", "_Opacity"}},
        {R"({"type": "overloadScreen"})",
         {"_FlowTime", "_ReadyColor", "_HitPulse", "_HitCenter", "_Charge01", "_Recovery", "_RecoveryColor",
          "_Overload", "_OverloadColor", "_Opacity"}},
        {R"({"type": "phaseBarrier", "size": [1, 4], "phaseOffset": 0.8})",
         {"_EmissionColor", "_Intensity", "_PulseIntensity"}},
    };
    // Without bloom, the comparison rests on what the piece itself draws.
    camera.bloom.active = false;
    for (const auto& [piece, properties] : cases) {
        SceneObject& object = Place<MapPlaytestMechanism2D>(piece).Object();
        auto before = DrawPicture();
        for (const std::string_view name : properties) {
            // No time runs between the pictures, so this property is the only change. For the
            // gravity well, _Activity is tried with _FlowTime already at 0.7, and _Opacity comes
            // last with both set.
            object.GetInChildren<SpriteRenderer>()->properties.SetVector(PropertyId(name), {0.7f, 0.7f, 0, 1});
            const auto after = DrawPicture();
            EXPECT_FALSE(SamePicture(*before, *after)) << piece << name;
            before = after;
        }
        // Removed at once, so that the next piece is drawn alone.
        object.DestroyImmediately();
    }
}

TEST_F(Look, FieldsIdleAndActing) {
    BuildLive(R"([
        {"type": "gravityWell", "position": [-6.9, 2.7]}, {"type": "timeLens", "position": [-6.9, -2.7]},
        {"type": "kineticPulse", "position": [-0.6, 1.9]}, {"type": "overloadScreen", "position": [4, 0]},
        {"type": "forceField", "position": [7.2, 1.8], "size": [2.8, 5.4]},
        {"type": "curtain", "position": [-0.6, -2.8], "length": 6},
        {"type": "deflector", "position": [-0.6, -4.5], "length": 6},
        {"type": "bumper", "position": [6.2, -3]}, {"type": "bumper", "position": [8.2, -3], "radius": 0.7}])");
    RunSeconds(0.5);
    const auto idle = DrawPicture("fields_idle");
    // The kinetic pulse sets the timing. It is quiet at 0.5 s, warning at 2.05 s in total, and has
    // just released at 2.52 s.
    RunSeconds(1.4);
    // The fighters start about 1.6 from the centre of the well, about 1.7 from that of the pulse,
    // and inside the force field, which reaches from y = -0.9 to 4.5.
    Fighter({-5.5f, 3.5f});
    Fighter({1, 2.5f});
    Fighter({7.2f, 0});
    // The shots are aimed at the lens, at the reflecting side of the curtain and at the rail. The
    // last one drops about 1.4 in 0.15 s, enough to meet the rail 1 below it.
    Shoot({-10, -2}, Vec2::Right);
    Shoot({1, -1.8f}, Vec2::Down);
    Shoot({-3, -3.5f}, Vec2::FromAngle(-40));
    RunSeconds(0.15);
    EXPECT_FALSE(SamePicture(*idle, *DrawPicture("fields_warning")));
    RunSeconds(0.47);
    DrawPicture("fields_release");
}

TEST_F(Look, SolidsIdleAndActing) {
    BuildLive(R"([
        {"type": "tournamentGate"}, {"type": "balance", "position": [-5, -4.2], "rotation": 6},
        {"type": "wall", "position": [-8, 4], "size": [2, 0.6]}, {"type": "platform", "position": [-4, 4], "size": [3, 0.34]},
        {"type": "cover", "position": [-6.5, 0.5], "size": [0.8, 4], "durability": 4},
        {"type": "cover", "position": [-4.5, 0.5], "size": [1.2, 1.2]},
        {"type": "cover", "position": [-2.2, 0.5], "size": [0.5, 3], "fragments": 10},
        {"type": "shutter", "position": [2.5, -3], "to": [7, -3], "size": [0.45, 2.2]},
        {"type": "phaseBarrier", "position": [2.5, 2.5], "size": [0.45, 3.5]},
        {"type": "phaseBarrier", "position": [4.2, 2.5], "size": [0.45, 3.5], "phaseOffset": 0.4},
        {"type": "phaseBarrier", "position": [5.9, 2.5], "size": [0.45, 3.5], "phaseOffset": 0.6},
        {"type": "bunker", "position": [-9, 0]}, {"type": "bunker", "position": [9, 0], "rotation": 180}])");
    RunSeconds(0.1);
    const auto idle = DrawPicture("solids_idle");
    // It stands 0.7 in front of the right bunker, near enough to mount, while the left one stays
    // vacant for comparison.
    Fighter({8.3f, 0});
    for (auto* cover : map->GetAllInChildren<DestructibleCover2D>()) cover->TryHitByMelee(Vec2::Right, {}, 2);
    RunSeconds(0.25);
    EXPECT_FALSE(SamePicture(*idle, *DrawPicture("solids_acting")));
}

} // namespace
} // namespace Wexmoral::TwoD
