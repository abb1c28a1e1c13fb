#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "versus/versus_spawn_points.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// The match's fighters, one for each player, and the states that the round loop takes them through.
class VersusRoster final : public Referable {
public:
    using DeathHandler = std::function<void(GunPlayer2D&)>;

    VersusRoster(int playerCount, ObjectTemplate fighterTemplate, DeathHandler deathHandler);

    int Count() const { return static_cast<int>(slots.size()); }
    const VersusSpawnPoints& Spawns() const { return spawns; }
    GunPlayer2D* Gun(int playerIndex) const;
    /// In the players' order.
    std::vector<GunPlayer2D*> Guns() const;
    std::vector<GunPlayer2D*> Survivors() const;

    /// Gives every player a new fighter, live at its spawn point.
    void SpawnAll();
    void DestroyAll();

    /// A fighter that is not ready is locked, cannot be hurt and hangs still.
    void SetAllReady(bool ready);
    /// Like not being ready, but it still falls and bounces.
    static void PrepareWinnerForVictoryHold(GunPlayer2D& gun);
    /// Locks every fighter, and afterwards gives it back the lock that it had, unless all are to stay locked.
    void SetPaused(bool paused, bool stayLocked);

    bool DebugInvincible() const { return debugInvincible; }
    void SetDebugInvincible(bool active, bool roundOver);

    // The slide to a map that waits `distance` to the right. The winner flies to its spawn; the others are made anew
    // on that map, and come in with it.

    void BeginSlide(const GunPlayer2D* winner, float distance);
    void SetSlideProgress(float progress);
    /// Leaves everyone fresh and not ready. Returns the middle of the newcomers.
    Vec2 CompleteSlide();

private:
    struct Slot {
        Ref<GunPlayer2D> gun;
        bool lockedBeforePause = false;
        bool keptForSlide = false;
        SpawnPose slideFrom;
        SpawnPose slideTo;
    };

    GunPlayer2D& CreatePlayer(int playerIndex, float mapX);
    /// Pairs the fighters in play again, after the player changed a key in the settings.
    void RebindControls() const;
    void SetPlayerReady(GunPlayer2D& gun, bool ready) const;
    void PreparePlayerForTransition(GunPlayer2D& gun) const;

    ObjectTemplate playerTemplate;
    DeathHandler onDied;
    VersusSpawnPoints spawns;
    std::vector<Slot> slots;
    bool debugInvincible = false;
};

} // namespace Wexmoral::TwoD
