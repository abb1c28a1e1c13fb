#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/math/polygon.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;
class TouchZoneHints;

/// On phones, gives each player the part of the screen round their spawn as a fire button.
class MobileTouchControls2D final : public Component {
public:
    static constexpr int MaxPlayers = 4;
    /// Unscaled seconds between looks at the fighters when none has come or gone.
    static constexpr double PlayerRefreshInterval = 1;

    /// Nothing off a phone.
    static MobileTouchControls2D* EnsureExists();
    static bool ShouldRunOnThisPlatform();

    static void RegisterPlayerSpawn(GunPlayer2D& player, Vec2 worldPosition);
    static int ActiveGameplayTouchCountForPlayer(int playerIndex);
    /// Lets the finger that ended the start gate charge the first shot. It came down while the game stood still.
    static void AdoptSoloStartTouch(int touchId, Vec2 screenPosition);
    /// Whether it is the gun of someone who holds this device.
    static bool IsPlayableGun(const GunPlayer2D* candidate);

    /// -1 while there are no zones.
    int PlayerAtScreenPosition(Vec2 screenPosition) const;

private:
    struct Seat {
        Ref<GunPlayer2D> player;
        std::optional<Vec2> spawn;
        Path zone; ///< in fractions of the screen
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { ReleaseAllTouches(); }

    void RefreshPlayers();
    void AssignPlayer(int playerIndex, GunPlayer2D* player);
    bool AllExpectedPlayersReady() const;
    void RefreshLayout();
    void RebuildLayout();

    void PollTouches();
    void ReleaseStaleTouches();
    void BeginTouch(int touchId, Vec2 screenPosition);
    void EndTouch(int touchId);
    void ReleaseAllTouches();
    void ReleaseTouchesForPlayer(int playerIndex);
    int HeldTouchCount(int playerIndex) const;
    bool CanReceiveGameplayTouch(int playerIndex) const;
    void UpdateHints(bool paused);

    std::array<Seat, MaxPlayers> seats;
    std::map<int, int> touchOwners; ///< player indices by touch id
    // Kept from frame to frame, so that polling allocates nothing.
    std::vector<Ref<GunPlayer2D>> candidatePlayers;
    std::vector<int> pressedTouchIds, touchIdsToRelease;
    int observedPlayerRegistryVersion = -1;
    double nextPlayerRefreshAt = 0;
    int expectedPlayerCount = 0;
    bool layoutDirty = true;
    Vec2 layoutScreenSize;
    Rect layoutSafeArea;
    Ref<TouchZoneHints> hints;
};

} // namespace Wexmoral::TwoD
