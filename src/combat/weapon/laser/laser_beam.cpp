/*
 * Runs one laser beam from warning to discharge as a routine on its own temporary object. Spawn
 * fills in the beam and starts Run, which charges until the delay is over, fires once and then
 * plays the discharge; losing the weapon or an abandoned volley during the charge ends it without
 * a shot. Beams can share a volley, to which each reports a single outcome, fired or not. The hits
 * are dealt at the moment of firing, so the discharge is only a picture.
 */
#include "combat/weapon/laser/laser_beam.h"

#include "arena/mechanics/map_tournament_gate.h"
#include "combat/fighter/gun_player.h"
#include "combat/weapon/laser/laser_hits.h"
#include "combat/weapon/laser/laser_impact_sparks.h"
#include "combat/weapon/laser/laser_visual_envelope.h"
#include "combat/weapon/laser/laser_volley.h"
#include "combat/weapon/shooter.h"
#include "combat/weapon/shot_spawning.h"
#include "combat/weapon/weapon.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/screen_shake.h"

namespace Wexmoral::TwoD {
namespace {

using LaserVisualEnvelope2D::DischargeDuration;

constexpr float SafetyMargin = 0.75f;

/// Says once in a process how far a beam got, for reports of a laser that does not show.
class Milestone {
public:
    void Reach(std::string_view message) {
        if (!std::exchange(reached, true)) Log::Info("[Weapon2D] {}", message);
    }

private:
    bool reached = false;
};

Milestone visualsBuilt, telegraphStarted, fireReached;

} // namespace

void LaserBeam2D::Layer::Build(SceneObject& parent, const std::string& name, int sortingOrder, LaserLineStyle style) {
    line = LaserLook::CreateLine(parent, name, sortingOrder, style);
    // The strip exists only on phones, where it is drawn along with the line and not in its place,
    // so Show has to test for it.
    if (Application::IsPhone()) strip = LaserLook::CreateStrip(parent, name + "Mobile", sortingOrder, style);
}

void LaserBeam2D::Layer::Show(Vec2 start, Vec2 end, float width, Color color) const {
    LaserLook::SetLine(*line, start, end, width, color);
    if (strip) LaserLook::SetStrip(*strip, start, end, width, color);
}

LaserBeam2D& LaserBeam2D::Spawn(Weapon2D& weapon, const Shot& shot, Presentation presentation,
                                std::shared_ptr<LaserVolley> volley) {
    const WeaponSettings& settings = weapon.settings;
    SceneObject& root = SceneObject::Create("LaserShot2D");
    // A backstop: Run ends the beam itself, and the margin of 0.75 seconds gives it room to do so.
    root.Destroy(settings.LaserTelegraphDelay() + std::max(settings.laserBeamVisibleTime, DischargeDuration) +
                 SafetyMargin);

    auto& beam = root.Add<LaserBeam2D>();
    beam.weapon = weapon;
    beam.shot = shot;
    beam.presentation = presentation;
    beam.volley = std::move(volley);
    beam.palette = LaserColorPalette::Resolve(weapon.Object(), shot.charge, shot.semantic);
    // Copied, like the shot and the palette, so that the discharge can play on after the weapon is
    // gone.
    beam.telegraphWidth = settings.LaserTelegraphWidth();
    beam.glow.Build(root, "LaserGlow", 16, LaserLineStyle::Glow);
    beam.outer.Build(root, "LaserOuter", 17, LaserLineStyle::Beam);
    beam.core.Build(root, "LaserCore", 18, LaserLineStyle::Core);
    beam.orb = LaserLook::CreateDot(root, "LaserChargeOrb", 19);
    visualsBuilt.Reach(fmt::format("Laser visual path: platform={}, mobileSprites={}, template=none, material={}.",
                                   Application::IsPhone() ? "Phone" : "PC", Application::IsPhone(),
                                   beam.outer.line->material->shader->name));

    // Comes last, because Run reads the weapon, volley, palette and layers set above.
    beam.StartRoutine(beam.Run());
    return beam;
}

void LaserBeam2D::End() {
    Object().SetActive(false);
    Object().Destroy();
}

void LaserBeam2D::OnDisable() {
    GameplayAudio2D::StopLaserCharge(chargeSound);
    // Counts only for a beam that ended without firing, since Fire has already resolved the
    // others.
    Resolve(false);
}

Routine LaserBeam2D::Run() {
    BeginCharge();
    const float delay = weapon->settings.LaserTelegraphDelay();
    // A pause holds the beam here even when the delay is already over, so it cannot fire into a
    // stopped game.
    for (float elapsed = 0; CanFire() && (elapsed < delay || Time::Scale() <= 0);) {
        const bool paused = Time::Scale() <= 0;
        SetChargeSoundPaused(paused);
        if (!paused) elapsed += Time::Delta();
        ShowTelegraph(elapsed / delay);
        co_await NextFrame();
    }

    if (CanFire()) {
        Fire();
        for (float elapsed = 0; elapsed < DischargeDuration;) {
            // Slow motion does not stretch the discharge, but a pause still freezes it.
            if (Time::Scale() > 0) elapsed += Time::UnscaledDelta();
            Show(LaserVisualEnvelope2D::EvaluateDischarge(elapsed, shot.laserWidth, telegraphWidth), firedLength,
                 palette.outer, palette.outer);
            co_await NextFrame();
        }
    }
    End();
}

bool LaserBeam2D::CanFire() const {
    // The weapon is tested first, as the last check dereferences it.
    return weapon && !volley->abandoned && CanFollowThrough(*weapon);
}

void LaserBeam2D::BeginCharge() {
    telegraphStarted.Reach("Laser telegraph routine started.");
    if (!presentation.leading) return;
    chargeSound = GameplayAudio2D::PlayLaserCharge(&Object(), shot.origin, &weapon->Object());
    ScreenShake2D::Kick(shot.direction, Lerp(0.045f, 0.065f, shot.easedCharge), 0.09f);
}

void LaserBeam2D::SetChargeSoundPaused(bool paused) {
    if (!chargeSound) return;
    if (paused && chargeSound->IsPlaying()) {
        chargeSound->Pause();
        // Remembers that the pause came from here, so a sound that had run out before is not
        // started again on resuming.
        chargeSoundPaused = true;
    } else if (!paused && std::exchange(chargeSoundPaused, false)) {
        chargeSound->Play();
    }
}

void LaserBeam2D::ShowTelegraph(float progress) const {
    const LaserVisualFrame2D frame = LaserVisualEnvelope2D::EvaluateCharge(progress, telegraphWidth);
    // The warning is clipped at the gate by the wider of its glow and outer layers, whereas Fire
    // measures with the shot's width, so the two lengths can differ. With no gate in the way, the
    // full range is used.
    const float length = DistanceToGate(std::max(frame.glowWidth, frame.outerWidth)).value_or(shot.laserRange);
    Show(frame, length, palette.warning, Lerp(palette.warning, palette.core, 0.18f * SmoothStep(progress)));
}

void LaserBeam2D::Fire() {
    fireReached.Reach("Laser fire stage reached.");
    GameplayAudio2D::StopLaserCharge(chargeSound);
    const std::optional<float> gate = DistanceToGate(shot.laserWidth);
    // Kept for the discharge, which shows this length in its later frames without measuring again.
    firedLength = gate.value_or(shot.laserRange);

    SceneObject& owner = weapon->Object();
    ShotSpawning::SpawnMuzzleFlash(*weapon, shot, palette.outer, presentation.muzzleScale, presentation.muzzleStyle);
    if (presentation.leading) {
        GameplayAudio2D::PlayWeaponShot(PowerupType2D::Laser, shot.easedCharge, shot.origin, &owner);
        if (const auto* fighter = owner.Get<GunPlayer2D>()) fighter->PlayShotHaptic(shot.charge);
        ScreenShake2D::Kick(shot.direction, Lerp(0.28f, 0.38f, shot.easedCharge), 0.23f);
    }

    ProcessPiercingLaserHits(owner, shot, palette, *volley);
    if (gate) LaserImpactSparks2D::Spawn(shot.origin + shot.direction * *gate, -shot.direction, palette);
    // Comes after the hits, which are handed the same volley, and makes the later report from
    // OnDisable void.
    Resolve(true);
}

void LaserBeam2D::Show(const LaserVisualFrame2D& frame, float length, Color glowColor, Color outerColor) const {
    const Vec2 end = shot.origin + shot.direction * length;
    glow.Show(shot.origin, end, frame.glowWidth, glowColor.WithAlpha(frame.glowAlpha));
    outer.Show(shot.origin, end, frame.outerWidth, outerColor.WithAlpha(frame.outerAlpha));
    core.Show(shot.origin, end, frame.coreWidth, palette.core.WithAlpha(frame.coreAlpha));
    LaserLook::SetDot(*orb, shot.origin, frame.orbDiameter, palette.core.WithAlpha(frame.orbAlpha));
}

std::optional<float> LaserBeam2D::DistanceToGate(float width) const {
    return MapTournamentGate2D::TryClipLaserPath(shot.origin, shot.direction, shot.laserRange, width / 2);
}

void LaserBeam2D::Resolve(bool fired) {
    // The first outcome wins, so the volley hears from each beam once.
    if (!std::exchange(resolved, true)) volley->Resolve(fired);
}

} // namespace Wexmoral::TwoD
