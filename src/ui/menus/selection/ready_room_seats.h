#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/session/game_config.h"
#include "engine/math/rect.h"

namespace Wexmoral {
struct InputButton;
}

namespace Wexmoral::UI {

/// Who has joined a local match, with what, and whether they are ready. Players are numbered from 0 in the order of
/// joining, and their controls and spawn points are kept in `GameConfig`, where the arena reads them.
class ReadyRoomSeats {
public:
    /// An empty room, with everybody's colour and face back at the defaults.
    void Reset(int playerCount);
    /// Gives every seat back.
    void ReleaseAll();

    int PlayerCount() const { return capacity; }
    int JoinedCount() const { return joined; }
    bool IsFull() const { return joined >= capacity; }

    /// Gives the next seat to a key, the mouse or a gamepad, unless it holds one already.
    bool TryJoinNextPlayer(Core::LocalPlayerInputSource source, const InputButton& control);
    /// Gives the next seat to a finger in a free region of the screen, which is also the player's spawn point.
    bool TryJoinMobileRegion(int spawnIndex, const InputButton& finger);
    std::optional<int> OwnerOfMobileJoinRegion(int spawnIndex) const;
    std::int64_t JoinedFrame(int player) const { return seats[player].joinedFrame; }

    /// The player's control, if it went down this frame and has been let go since they joined.
    const InputButton* TakeReadyPress(int player);
    bool IsReady(int player) const { return seats[player].ready; }
    void ToggleReady(int player) { seats[player].ready = !seats[player].ready; }
    void ClearReady();
    bool AllPlayersReady() const;
    /// So that the press that made the last player ready does not fire their first shot.
    bool ReadyInputsReleased() const;

    static bool CanUseAsJoinKey(const InputButton& key);
    /// Nothing for a touch player, and while the device is unplugged.
    static const InputButton* JoinedControl(int player);
    static std::string ControlName(int player);
    /// As fractions of the screen's join area.
    static Rect MobileJoinRegion(int playerCount, int spawnIndex);

private:
    struct Seat {
        std::int64_t joinedFrame = 0;
        bool ready = false;
        bool armed = false;
    };

    std::array<Seat, Core::GameConfig::MaxLocalPlayers> seats;
    int capacity = Core::GameConfig::MinVersusPlayers;
    int joined = 0;
};

} // namespace Wexmoral::UI
