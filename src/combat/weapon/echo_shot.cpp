/*
 * Repeats a shot as a single delayed bullet, with a pulsing marker showing where it will come
 * from. Schedule freezes a copy of the shot with the muzzle position of that moment, and a routine
 * on the weapon counts down on scaled time, brightens the marker and spawns the bullet. The weapon
 * is checked again before firing, and Cancel ends both the wait and the marker.
 */
#include "combat/weapon/echo_shot.h"

#include "combat/weapon/shooter.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/shot_spawning.h"
#include "combat/weapon/weapon.h"
#include "engine/math/polygon.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Color MarkerColor{0.55f, 0.78f, 2.1f};
constexpr float MinDelay = 0.01f;
constexpr float MinSpeed = 0.1f;

LineRenderer& AddLine(SceneObject& marker, std::string name, int sortingOrder, float width, Path points) {
    auto& line = marker.CreateChild(std::move(name)).Add<LineRenderer>();
    line.sortingOrder = sortingOrder;
    line.capVertices = 2;
    line.points = std::move(points);
    line.SetWidth(width);
    return line;
}

SceneObject& CreateEchoMarker(Vec2 origin, Vec2 direction) {
    SceneObject& marker = SceneObject::Create("EchoMarkerVfx2D");
    AddLine(marker, "EchoRingInner", 11, 0.034f, CirclePath(0.12f, 18, origin)).loop = true;
    AddLine(marker, "EchoRingOuter", 10, 0.022f, CirclePath(0.19f, 22, origin)).loop = true;
    AddLine(marker, "EchoDirection", 12, 0.026f, {origin - direction * 0.08f, origin + direction * 0.32f});
    return marker;
}

/// Three pulses, brightening towards the shot.
void ShowProgress(const SceneObject& marker, float progress) {
    // Without the sine, the opacity climbs from 0.72 * 0.34 = 0.24 to 0.72 * 0.96 = 0.69.
    const float alpha = (0.72f + 0.18f * std::sin(3 * Tau * progress)) * Lerp(0.34f, 0.96f, progress);
    for (LineRenderer* line : marker.GetAllInChildren<LineRenderer>()) line->SetColor(MarkerColor.WithAlpha(alpha));
}

} // namespace

void EchoShot::Schedule(const Shot& shot) {
    if (waiting.IsRunning() || !CanFollowThrough(weapon)) return;
    Shot echo = shot;
    echo.origin = weapon.MuzzlePosition();
    echo.pelletCount = 1;
    echo.speed = std::max(shot.speed, MinSpeed);
    marker = CreateEchoMarker(echo.origin, echo.direction);
    waiting = weapon.StartRoutine(FireAfterDelay(echo));
}

void EchoShot::Cancel() {
    waiting.Stop();
    if (SceneObject* shown = std::exchange(marker, nullptr)) shown->Destroy();
}

// Takes the shot by value because the routine outlives Schedule, whose copy is a local.
Routine EchoShot::FireAfterDelay(Shot shot) {
    const float delay = std::max(weapon.settings.echoDelay, MinDelay);
    for (float elapsed = 0; elapsed < delay && CanFollowThrough(weapon);) {
        elapsed += Time::Delta();
        if (marker) ShowProgress(*marker, Clamp01(elapsed / delay));
        co_await NextFrame();
    }
    // Both ways out of the loop pass here, so the marker goes even if the weapon can no longer
    // follow through.
    Cancel();
    if (!CanFollowThrough(weapon)) co_return;

    // The copy still carries the id of the shot it repeats, so the echo gets its own.
    shot.id = Shot::NextId();
    ShotSpawning::SpawnBullet(weapon, shot, shot.direction);
    ShotSpawning::SpawnMuzzleFlash(weapon, shot, shot.color, Lerp(0.82f, 1.08f, shot.easedCharge));
    GameplayAudio2D::PlayEchoDelayedShot(shot.origin);
}

} // namespace Wexmoral::TwoD
