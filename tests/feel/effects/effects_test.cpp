/*
 * Drives the visual effects through a headless-style loop of spawning, advancing time and
 * inspecting the result, either as component state or as pixels of a drawn picture. The fixture
 * resets shared static state and builds the arena camera, and its helpers spawn effects, count
 * pooled objects and isolate the screen filter. Many tests change Time::SetScale to tell effects
 * that run in real time from those that follow game time. Picture tests fix the screen size before
 * drawing, because their row and column numbers depend on it.
 */
#include <ranges>
#include <set>

#include "core/build_switches.h"
#include "core/settings/visual_settings.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"
#include "feel/effects/cover_fragment_fade.h"
#include "feel/effects/crown_ping_vfx.h"
#include "feel/effects/death_grenade_explosion_vfx.h"
#include "feel/effects/effect_templates.h"
#include "feel/effects/heavy_core_impact_vfx.h"
#include "feel/effects/melee_clash_vfx.h"
#include "feel/effects/muzzle_pulse.h"
#include "feel/effects/neon_materials.h"
#include "feel/effects/neon_vfx.h"
#include "feel/effects/non_melee_impact_vfx.h"
#include "feel/effects/screen/arcade_display.h"
#include "feel/effects/screen/arena_camera.h"
#include "feel/effects/screen/shockwave_distortion.h"
#include "feel/effects/screen/visual_debug_tuning.h"
#include "feel/effects/screen_shake.h"
#include "feel/effects/sprite_fade_destroy.h"
#include "feel/effects/strong_impact_feedback.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Color Cyan{0.15f, 0.8f, 1}, Pink{1, 0.2f, 0.45f};

// The static state is reset before the camera is created, so each test starts without cooldowns or
// shockwaves from the one before.
class EffectsTest : public EngineTest {
protected:
    EffectsTest() {
        StrongImpactFeedback2D::ResetStaticState();
        ShockwaveDistortion2D::ResetState();
        camera = CreateArenaCamera();
    }
    // One test turns the debug switch on; restoring the defaults here keeps that from reaching
    // later tests, even when an assertion ends the test early.
    ~EffectsTest() override { Core::buildSwitches = {}; }

    static SceneObject& Spawn(EffectTemplate effect, Color color = Cyan, float scale = 1) {
        return *NeonVfx2D::Spawn(effect, {}, 0, color, Vec2::Right, scale);
    }
    // A flash taken from the pool may already carry its pulse component, so GetOrAdd reuses it and
    // Play starts it again.
    static SceneObject& Fire(MuzzlePulse2D::BurstStyle style, float scale = 1) {
        SceneObject& flash = Spawn(EffectTemplates::MuzzleFlash, Cyan, scale);
        flash.GetOrAdd<MuzzlePulse2D>().Play(style);
        return flash;
    }
    // Counts the enabled mesh renderers of the whole scene, not just those of cues, so it is
    // meaningful only while a test has created no other meshes.
    static std::ptrdiff_t ShowingCues() {
        return std::ranges::count_if(World::FindAll<MeshRenderer>(), &Component::Enabled);
    }
    // Inactive objects are included, so effects that wait in a pool are counted together with
    // those on show.
    template <class T>
    static std::size_t CountOf() {
        return World::FindAll<T>(Search::IncludeInactive).size();
    }
    /// The screen filter alone over a mid grey, each of its shades off until a test turns it on.
    ArcadeDisplay2D& PlainFilterOverGrey() {
        Core::VisualSettings::SetFilter(true);
        Core::VisualSettings::SetBloom(false);
        SceneObject::Create("Grey").Add<MeshRenderer>().mesh.AddRect({-50, -50, 100, 100}, Color{0.5f, 0.5f, 0.5f});
        RunFrames(1);
        auto& display = *World::FindFirst<ArcadeDisplay2D>();
        // With these at zero the grey reaches the picture unshaded, and a test can measure the one
        // term it switches back on.
        display.curvature = display.scanlineStrength = display.vignetteStrength = 0;
        display.rollingBandStrength = display.flickerStrength = 0;
        return display;
    }

    Ref<Camera> camera;
};

// Spawns more effects than the pool keeps: of 40 finished sparks 32 stay and 8 are destroyed. They
// are spawned at scale 3 so that a reused spark which kept its old scale would show up later.
TEST_F(EffectsTest, APoolKeepsThirtyTwoAndHandsOutNothingStale) {
    for (int i = 0; i < 40; ++i) Spawn(EffectTemplates::HitSpark, Cyan, 3);
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(World::FindAll<NeonVfx2D>().size(), 40u) << "a pause holds them";
    Time::SetScale(1);
    RunSeconds(1);
    EXPECT_EQ(CountOf<NeonVfx2D>(), 32u);

    std::set<SceneObject*> reused;
    // The set holds addresses, so 31 entries mean that no object was handed out twice while in
    // use, and the unchanged total of 32 means that none was newly created.
    for (int i = 0; i < 31; ++i) reused.insert(&Spawn(EffectTemplates::HitSpark));
    EXPECT_EQ(reused.size(), 31u);
    EXPECT_EQ(CountOf<NeonVfx2D>(), 32u);
    EXPECT_EQ((*reused.begin())->LocalScale(), Vec2::One);

    World::Get().SwitchScene("Next", [] {});
    // The pooled objects went away with the old scene, so the pool must build a new one instead of
    // returning a dead entry.
    EXPECT_TRUE(Spawn(EffectTemplates::HitSpark).ActiveInHierarchy());
    EXPECT_EQ(CountOf<NeonVfx2D>(), 1u);
}

TEST_F(EffectsTest, AnEffectIsTintedAndTurned) {
    EXPECT_EQ(NeonVfx2D::Spawn(nullptr, {}, 0, Cyan, {}), nullptr);
    const Color orange{1, 0.5f, 0, 0.8f};
    SceneObject* flash = NeonVfx2D::Spawn(EffectTemplates::MuzzleFlash, {}, 30, orange, {0.005f, 0.005f});
    // The tint multiplies red, green and blue by 1.35 and leaves alpha alone: 0.5 becomes 0.675,
    // while 0.8 stays 0.8.
    EXPECT_EQ(flash->Get<SpriteRenderer>()->color, (Color{1.35f, 0.675f, 0, 0.8f}));
    // The direction is too short to give a dependable angle, so the explicit rotation of 30
    // applies. In the next check a full-length direction overrides it and gives 90.
    EXPECT_FLOAT_EQ(flash->Rotation(), 30);
    EXPECT_FLOAT_EQ(NeonVfx2D::Spawn(EffectTemplates::HitSpark, {}, 30, orange, Vec2::Up)->Rotation(), 90);
}

TEST_F(EffectsTest, AMuzzlePulseThrowsItsFanAndEndsInRealTime) {
    using enum MuzzlePulse2D::BurstStyle;
    // The return type is a reference, so each call sees the live particle list and not a copy
    // taken at spawn time.
    const auto sparksOf = [](SceneObject & flash) -> auto& {
        return flash.GetInChildren<ParticleSystem>()->particles;
    };
    EXPECT_EQ(sparksOf(Fire(Compact)).size(), 4u);
    EXPECT_TRUE(sparksOf(Fire(FlashOnly)).empty());

    SceneObject& wide = Fire(Wide);
    // This has to be an ASSERT, since front() and back() on an empty list are undefined.
    ASSERT_EQ(sparksOf(wide).size(), 8u);
    // The eight sparks are ordered across the fan from -28 to 28 degrees, and the tolerance leaves
    // room for a small spread around each angle.
    EXPECT_NEAR(sparksOf(wide).front().velocity.Angle(), -28, 2.5f);
    EXPECT_NEAR(sparksOf(wide).back().velocity.Angle(), 28, 2.5f);

    // At this scale 0.25 real seconds are only 0.02 game seconds, so the pulse can have finished
    // only if it counts real time.
    Time::SetScale(0.08f);
    RunSeconds(0.25);
    EXPECT_TRUE(sparksOf(wide).empty());
    EXPECT_EQ(wide.Get<SpriteRenderer>()->color.a, 0);
    EXPECT_VEC_NEAR(wide.LocalScale(), (Vec2{0.34f, 0.55f} * 0.62f), 1e-4f);

    Time::SetScale(1);
    RunSeconds(1);
    SceneObject& again = *NeonVfx2D::Spawn(EffectTemplates::MuzzleFlash, {}, 0, Pink, Vec2::Right);
    again.GetOrAdd<MuzzlePulse2D>().Play(Wide);
    // Three flashes were fired above. A fourth component would mean that the pool had created an
    // object instead of reusing one.
    EXPECT_EQ(CountOf<MuzzlePulse2D>(), 3u) << "a flash from the pool plays again";
    EXPECT_EQ(again.Get<SpriteRenderer>()->color, Pink.Brightened(1.35f)) << "at full alpha";
    ASSERT_EQ(sparksOf(again).size(), 8u);
    // Cyan has more blue than red and pink more red than blue, so this comparison tells whether
    // the sparks took the new colour.
    EXPECT_GT(sparksOf(again).front().color.r, sparksOf(again).front().color.b) << "in the new colour";
}

TEST_F(EffectsTest, KicksAddUpAndTheCameraReturnsEvenWhilePaused) {
    SceneObject& view = camera->Object();
    view.SetLocalPosition({1, 2});
    Time::SetScale(0);
    ScreenShake2D::Kick({3, 4}, 0.3f, 0.2f);
    ScreenShake2D::Kick({3, 4}, 9, 0.2f);
    World::Get().RunLateUpdate();
    // The direction (3, 4) is normalised to (0.6, 0.8) and the camera moves against it. The
    // strengths 0.3 and 9 add up but stop at 0.78, which puts the view at (0.532, 1.376).
    EXPECT_VEC_NEAR(view.LocalPosition(), (Vec2{1, 2} - Vec2{0.6f, 0.8f} * 0.78f), 1e-4f);
    // The time scale is still 0, so the view can return only by real time. The exact comparison
    // also shows that no small offset is left over.
    RunSeconds(0.25);
    EXPECT_EQ(view.LocalPosition(), (Vec2{1, 2}));

    ScreenShake2D::Pulse(0.2f, 0.3f);
    RunFrames(2);
    EXPECT_NE(view.LocalPosition(), (Vec2{1, 2}));
    // Disabling the component in the middle of a shake must put the camera back at once, without
    // waiting for another frame.
    ScreenShake2D::EnsureInstance()->SetEnabled(false);
    EXPECT_EQ(view.LocalPosition(), (Vec2{1, 2}));
}

TEST_F(EffectsTest, StrongImpactsShareACooldownThatTheHeavyCoreIgnores) {
    using namespace StrongImpactFeedback2D;
    EXPECT_TRUE(TryPlayMeleeFull({}, Vec2::Right));
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.08f);
    // The melee impact started the cooldown, and 0.3 s later it still blocks the other kind. The
    // heavy core call below plays regardless, and two frames later the block has passed.
    EXPECT_FALSE(TryPlayNonMeleeFull({}, Vec2::Right));
    PlayHeavyCoreVisualOnly({}, {});
    EXPECT_EQ(CountOf<MeleeClashVfx2D>(), 1u);
    EXPECT_EQ(CountOf<HeavyCoreImpactVfx2D>(), 1u);
    RunFrames(2);
    EXPECT_TRUE(TryPlayNonMeleeFull({}, Vec2::Right));

    ActiveNonMeleeImpactStyle = NonMeleeImpactStyle::DirectionalSpray;
    // Changing the style does not lift the cooldown that the previous successful call started, so
    // the single effect counted below comes from that call.
    EXPECT_FALSE(TryPlayNonMeleeFull({}, Vec2::Right));
    ASSERT_EQ(CountOf<NonMeleeImpactVfx2D>(), 1u);
    // The spray goes back against the incoming direction: a hit travelling right sprays left.
    EXPECT_EQ(World::FindFirst<NonMeleeImpactVfx2D>()->SprayDirection(), Vec2::Left);
}

TEST_F(EffectsTest, CuesRefuseBadInputAndKeepToTheirPoolAndTimes) {
    using enum BattleFeedbackKind2D;
    BattleFeedback2D::Emit(BodyHit, {Infinity, 0}, Cyan);
    BattleFeedback2D::Emit(BodyHit, {}, Cyan, {}, std::nanf(""));
    BattleFeedback2D::Emit(BodyHit, {}, Cyan, {}, 0);
    // An infinite position, a NaN and a zero are refused before anything is created, so not even
    // an empty pool appears.
    EXPECT_EQ(CountOf<BattleFeedback2D>(), 0u);

    Time::SetScale(0);
    for (int i = 0; i < BattleFeedback2D::Capacity; ++i) BattleFeedback2D::Emit(BodyHit, {}, Cyan);
    // The pool is full at this point, so this cue takes over the oldest slot, Cue_0, and the
    // number on show stays at Capacity.
    BattleFeedback2D::Emit(BattleFeedbackKind2D::Spawn, {}, {3, -1, 0.5f, 0.2f});
    EXPECT_EQ(ShowingCues(), BattleFeedback2D::Capacity);
    // The colour is brought into range on the way in: red 3 is cut to 2, green -1 is raised to 0,
    // and alpha becomes 0.85 whatever was passed.
    EXPECT_EQ(World::Find("Cue_0")->Get<MeshRenderer>()->mesh.vertices[0].color, (Color{2, 0, 0.5f, 0.85f}));
    RunSeconds(0.4);
    // The body hits ran out in real time although the game is paused; the spawn cue lasts longer
    // and is the one that remains.
    EXPECT_EQ(ShowingCues(), 1);
    BattleFeedback2D::Clear();
    EXPECT_EQ(ShowingCues(), 0);

    World::Get().SwitchScene("Next", [] {});
    BattleFeedback2D::Emit(BodyHit, {}, Cyan);
    EXPECT_EQ(ShowingCues(), 1);
}

// At half speed the three waits end at 0.725, 1.325 and 1.525 game seconds. The piece, given 1.5,
// is untouched at the first, half faded at the second and gone at the third. The fragment, given
// 1, fades from its own alpha of 0.5 and is gone by the second.
TEST_F(EffectsTest, DebrisFadesInGameTime) {
    const Ref<SpriteRenderer> piece = SceneObject::Create("Piece").Add<SpriteRenderer>();
    const Ref<SpriteRenderer> fragment = SceneObject::Create("Fragment").Add<SpriteRenderer>();
    fragment->color.a = 0.5f;
    piece->Object().Add<SpriteFadeDestroy2D>().Initialize(1.5f);
    fragment->Object().Add<CoverFragmentFade2D>().Initialize(1);
    Time::SetScale(0.5f);
    RunSeconds(1.45);
    EXPECT_EQ(piece->color.a, 1);
    EXPECT_NEAR(fragment->color.a, 0.25f, 0.02f);
    RunSeconds(1.2);
    EXPECT_NEAR(piece->color.a, 0.5f, 0.03f);
    EXPECT_FALSE(fragment);
    RunSeconds(0.4);
    EXPECT_FALSE(piece);
}

TEST_F(EffectsTest, AnExplosionSpansItsRangeAndTakesOnlyABlastMaterial) {
    Time::SetScale(0);
    // A material that is not made for the blast must be turned down, leaving the shader blast in
    // use.
    DeathGrenadeExplosionVfx2D::ConfigureBlastMaterial(NeonMaterials::Plain());
    const Ref<DeathGrenadeExplosionVfx2D> explosion = DeathGrenadeExplosionVfx2D::Spawn({}, 1.5f);
    EXPECT_TRUE(explosion->UsesShaderBlast());
    // The range is a radius, so 1.5 gives a blast 3 units wide.
    EXPECT_FLOAT_EQ(explosion->BlastRenderer().WorldBounds().width, 3);
    RunSeconds(0.7);
    EXPECT_EQ(explosion->BlastRenderer().properties.GetFloat("_Progress"), 1);
    RunFrames(2);
    EXPECT_FALSE(explosion);
}

TEST_F(EffectsTest, TheCameraFollowsThePresetAndThePlayersSettings) {
    World::FindFirst<VisualDebugTuning2D>()->ApplyPreset(3);
    // Preset 3 would lower the threshold to 0.62, as the panel test below shows; without the debug
    // switch the value stays as it was.
    EXPECT_FLOAT_EQ(camera->bloom.threshold, 0.78f) << "the other presets need the debug switch";
    EXPECT_FLOAT_EQ(NeonMaterials::Vfx()->GetFloat("_Intensity"), 2.25f);
    EXPECT_TRUE(camera->bloom.active);

    Core::VisualSettings::SetBloom(false);
    Core::VisualSettings::SetFilter(false);
    Core::VisualSettings::SetQuality(0);
    EXPECT_FALSE(camera->bloom.active);
    EXPECT_FALSE(World::FindFirst<ArcadeDisplay2D>()->TryGetFrameSettings());
    EXPECT_EQ(Renderer::Get().antiAliasingSamples, 1);
    EXPECT_EQ(Renderer::Get().renderScale, 0.75f);
}

TEST_F(EffectsTest, TheVisualPanelOpensOnF3AndAppliesItsPresets) {
    TapKey(Key::F3);
    EXPECT_FALSE(World::Find("VisualDebugPanel", Search::IncludeInactive)) << "only with the debug switch";

    Core::buildSwitches.debug = true;
    auto& tuning = SceneObject::Create("DebugTuning").Add<VisualDebugTuning2D>();
    // Looks the button up by name on each call, so every check reads its present state.
    const auto button = [](int index) { return World::Find(fmt::format("Preset_{0}", index))->Get<Button>(); };
    TapKey(Key::F3);
    RunSeconds(0.4); // until the last button's intro lets it be pressed
    ASSERT_TRUE(tuning.PanelOpen());
    EXPECT_FALSE(button(1)->interactable) << "the active preset";

    // Pressing a preset button applies the preset, locks that button and releases the one that was
    // active before.
    button(3)->Press();
    EXPECT_EQ(tuning.ActivePresetIndex(), 3);
    EXPECT_FLOAT_EQ(camera->bloom.threshold, 0.62f);
    EXPECT_FLOAT_EQ(NeonMaterials::Frame()->GetFloat("_FlowIntensity"), 1.85f);
    EXPECT_EQ(World::Find("Status")->Get<Label>()->text, "视觉: 高亮旧版");
    EXPECT_FALSE(button(3)->interactable);
    EXPECT_TRUE(button(1)->interactable);

    tuning.ApplyPreset(7);
    EXPECT_EQ(tuning.ActivePresetIndex(), 0) << "past the table";
    TapKey(Key::F3);
    RunSeconds(0.3);
    EXPECT_FALSE(tuning.PanelOpen());
    EXPECT_FALSE(World::Find("VisualDebugPanel"));
}

TEST_F(EffectsTest, AWeakHitNeverLowersTheColorSplit) {
    Core::VisualSettings::SetFilter(true);
    const auto& display = *World::FindFirst<ArcadeDisplay2D>();
    // The frame settings are requested anew each time because the split and the chosen program
    // change as the impact fades. The filter has to be on, or there would be no settings to
    // dereference.
    const auto split = [&] { return display.TryGetFrameSettings()->rgbSplitStrength; };
    const auto program = [&] { return display.TryGetFrameSettings()->material->shader->name; };
    EXPECT_EQ(program(), ArcadeDisplay2D::ShaderName);
    ArcadeDisplay2D::TriggerCombatImpact(1);
    engine->Frame(0.06);
    ArcadeDisplay2D::TriggerCombatImpact(0.1f);
    // The second, weaker hit lands while the first is still fading. The split must stay at the
    // strong hit's level and not drop to what 0.1 alone would give.
    EXPECT_NEAR(split(), 0.00085f, 1e-6f);
    EXPECT_EQ(program(), ArcadeDisplay2D::SplitShaderName) << "only the dearer program splits the glow";
    RunSeconds(0.15);
    EXPECT_EQ(split(), 0);
    EXPECT_EQ(program(), ArcadeDisplay2D::ShaderName);
}

TEST_F(EffectsTest, TheFiltersBandRollsDownAtItsSpeedAndItsFlickerChangesWithTheTick) {
    Screen::Get().size = {320, 180};
    ArcadeDisplay2D& display = PlainFilterOverGrey();
    display.rollingBandStrength = 0.012f;
    const auto brightestRow = [] {
        const TexturePtr picture = DrawPicture();
        int brightest = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            // Strictly greater keeps the lowest of several equally bright rows. Both measurements
            // use the same rule, so a flat peak shifts them alike and the difference still holds.
            if (picture->At(160, y).g > picture->At(160, brightest).g) brightest = y;
        }
        return brightest;
    };
    const int before = brightestRow();
    RunSeconds(1);
    // An eighth of the screen's height a second, downwards (rows count up).
    EXPECT_NEAR(before - brightestRow(), 0.125 * 180, 2);

    display.rollingBandStrength = 0;
    display.flickerStrength = 0.04f;
    std::set<int> shades;
    for (int tick = 0; tick < 6; ++tick, RunSeconds(1.0 / 30)) {
        const int shade = DrawPicture()->At(160, 90).g;
        // Mid grey is 127.5 and the flicker may move it by 4 percent, about 5.1, with 1 more for
        // rounding: roughly 121.4 to 133.6.
        EXPECT_NEAR(shade, 0.5f * 255, 0.04f * 0.5f * 255 + 1);
        shades.insert(shade);
    }
    EXPECT_GE(shades.size(), 3u) << "the flicker stood still";
}

TEST_F(EffectsTest, TheFiltersVignetteAndBandShadeAlikeWhetherTheGlowCarriesThemOrNot) {
    Screen::Get().size = {320, 180};
    ArcadeDisplay2D& display = PlainFilterOverGrey();
    display.curvature = 0.12f;
    // Each picture with its shades, and without them to tell the glow's own share over the grey.
    const auto shadedAndPlain = [&](bool bloom) {
        Core::VisualSettings::SetBloom(bloom);
        display.vignetteStrength = 0.4f;
        display.rollingBandStrength = 0.08f;
        const TexturePtr shaded = DrawPicture();
        display.vignetteStrength = display.rollingBandStrength = 0;
        // The second picture is drawn after the strengths are zeroed, so the pair differs only in
        // vignette and band.
        return std::pair{shaded, DrawPicture()};
    };
    const auto [apart, apartPlain] = shadedAndPlain(false);
    const auto [carried, carriedPlain] = shadedAndPlain(true);
    int worst = 0, darkest = 255;
    for (int y = 2; y < 178; ++y) {
        for (int x = 2; x < 318; ++x) {
            // The skip also keeps the division below away from zero.
            if (apartPlain->At(x, y).g < 64) continue; // past the glass's curved edge
            // The picture without glow gives the shade factor of each pixel, and the one with glow
            // must be darkened by the same factor. If grey 127 became 76, the factor is about 0.6,
            // so a glowing pixel of 150 should come out near 90.
            const double shade = static_cast<double>(apart->At(x, y).g) / apartPlain->At(x, y).g;
            worst = std::max(worst, static_cast<int>(std::abs(carried->At(x, y).g - shade * carriedPlain->At(x, y).g)));
            darkest = std::min<int>(darkest, apart->At(x, y).g);
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_LT(darkest, 0.7f * apartPlain->At(160, 90).g) << "the corners darken";
}

TEST_F(EffectsTest, TheScanlinesShadeEachPixelRowAsTheirWaveSaysAtEveryHeight) {
    ArcadeDisplay2D& display = PlainFilterOverGrey();
    display.scanlineStrength = 0.2f;
    // Three rows a scanline up to 1439 rows, then one more for each 360.
    for (const auto& [height, rows] : {std::pair{180, 3}, {1440, 4}, {1800, 5}, {2160, 6}, {2880, 8}}) {
        Screen::Get().size = {8, height};
        const TexturePtr picture = DrawPicture();
        int worst = 0;
        for (int y = 1; y < height - 1; ++y) {
            // Sampled at the row's centre. With three rows to a scanline, row 1 gives cos(pi) = -1
            // and keeps the full 127.5, while rows 0 and 2 give 0.5 and darken to 0.5 * (1 - 0.2 *
            // 1.5) * 255 = 89.25.
            const double wave = std::cos(2 * std::numbers::pi * (y + 0.5) / rows);
            const double expected = 0.5 * (1 - display.scanlineStrength * (1 + wave)) * 255;
            worst = std::max(worst, static_cast<int>(std::abs(picture->At(4, y).g - expected) + 0.5));
        }
        EXPECT_LE(worst, 1) << height << " rows";
    }
}

TEST_F(EffectsTest, ShockwavesAreLimitedAndBendOnlyTheirCone) {
    Screen::Get().size = {320, 180};
    Core::VisualSettings::SetFilter(false);
    Core::VisualSettings::SetBloom(false);
    Mesh& bars = SceneObject::Create("Bars").Add<MeshRenderer>().mesh;
    // Upright bars with gaps between them make a sideways shift visible along a single row of
    // pixels.
    for (int x = -9; x < 9; ++x) bars.AddRect({static_cast<float>(x), -5, 0.5f, 10}, Cyan);
    const auto calm = DrawPicture();

    // Only the first wave points left and eight more follow to the right. The limit must drop that
    // oldest one, so the left half of the row stays identical to the calm picture.
    for (int i = 0; i < 9; ++i) ShockwaveDistortion2D::Emit({}, i == 0 ? Vec2::Left : Vec2::Right, 6, 40, 0.5f, 1);
    RunSeconds(0.2);
    const auto bent = DrawPicture("shockwave");
    EXPECT_TRUE(std::ranges::equal(calm->Row(90) | std::views::take(160), bent->Row(90) | std::views::take(160)));
    const int right = calm->Width() - 160;
    EXPECT_FALSE(std::ranges::equal(calm->Row(90) | std::views::drop(right), bent->Row(90) | std::views::drop(right)));
    RunSeconds(0.4);
    EXPECT_FALSE(ShockwaveDistortion2D::TryBuildFrameData(*camera));
}

TEST_F(EffectsTest, EveryEffectLightsThePictureAndLeavesNothingBehind) {
    const auto cues = [] {
        for (int kind = 0; kind < 10; ++kind) {
            // Lays the ten kinds out in rows of four. The division is between integers, so kind 6
            // lands in column 2 of row 1, at (0.7, 0).
            const Vec2 position{kind % 4 * 1.4f - 2.1f, kind / 4 * 1.4f - 1.4f};
            BattleFeedback2D::Emit(static_cast<BattleFeedbackKind2D>(kind), position, Cyan);
        }
    };
    const std::pair<const char*, std::function<void()>> effects[] = {
        {"muzzle", [] { Fire(MuzzlePulse2D::BurstStyle::Compact); }},
        {"muzzle_wide", [] { Fire(MuzzlePulse2D::BurstStyle::Wide, 1.4f); }},
        {"hit", [] { Spawn(EffectTemplates::HitSpark, Pink); }},
        {"cover", [] { Spawn(EffectTemplates::CoverBurst); }},
        {"death", [] { Spawn(EffectTemplates::DeathBurst, Pink); }},
        {"clash", [] { MeleeClashVfx2D::Spawn({}, Vec2::Right); }},
        {"heavy_core", [] { HeavyCoreImpactVfx2D::Spawn({}, Vec2::Right); }},
        {"spray", [] { NonMeleeImpactVfx2D::Spawn({}, Vec2::Right); }},
        {"grenade", [] { DeathGrenadeExplosionVfx2D::Spawn({}, 2); }},
        {"crown",
         [] {
             SceneObject::Create("Ping").Add<CrownPingVfx2D>().Initialize({1, 0.86f, 0.28f}, {});
         }},
        {"cues", cues},
    };
    const auto brightest = [](const std::string& name) {
        const auto picture = DrawPicture(name);
        float most = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (const Pixel pixel : picture->Row(y)) most = std::max(most, pixel.ToColor().MaxChannel());
        }
        return most;
    };
    Screen::Get().size = {480, 400};
    camera->orthographicSize = 2.2f;

    for (const auto& [name, play] : effects) {
        play();
        float peak = 0;
        int frame = 0;
        // The steps add up to frames 1, 3, 6, 11, 17 and 25, which also name the pictures. Effects
        // peak at different moments, so the brightest of the six counts.
        for (const int step : {1, 2, 3, 5, 6, 8}) {
            RunFrames(step);
            peak = std::max(peak, brightest(fmt::format("{}_{:02}", name, frame += step)));
        }
        EXPECT_GT(peak, 0.6f) << name;
        RunSeconds(0.7);
        // The picture must be dark again before the next effect plays, or leftover light could
        // pass for its peak.
        EXPECT_LT(brightest(""), 0.06f) << name;
    }
}

} // namespace
} // namespace Wexmoral::TwoD
