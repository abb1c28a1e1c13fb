/*
 * Hands out the seats of a local match in joining order and decides when every player is ready.
 * `joined` is both the number of taken seats and the index of the next one, and `GameConfig` holds
 * the control and spawn point under that same index. Controls are looked up again by device id and
 * path at each query, so a seat keeps no pointer to a button.
 */
#include "ui/menus/selection/ready_room_seats.h"

#include <cctype>

#include "core/appearance/local_player_appearance.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace Wexmoral::UI {

using namespace Core;

void ReadyRoomSeats::Reset(int playerCount) {
    capacity = playerCount;
    GameConfig::SetPlayerCount(playerCount);
    ReleaseAll();
    LocalPlayerAppearance::Reset();
}

void ReadyRoomSeats::ReleaseAll() {
    GameConfig::ResetLocalSpawnSelections();
    GameConfig::ResetLocalInputAssignments();
    seats = {};
    joined = 0;
}

bool ReadyRoomSeats::TryJoinNextPlayer(LocalPlayerInputSource source, const InputButton& control) {
    // The assignment is tried last because it writes to `GameConfig`. When it is refused, `joined`
    // stays put and the same seat is offered next time.
    if (IsFull() || !GameConfig::TryAssignLocalPlayerInput(joined, source, control.device->id, control.Path()))
        return false;
    seats[joined++] = {.joinedFrame = Time::Frame()};
    return true;
}

bool ReadyRoomSeats::TryJoinMobileRegion(int spawnIndex, const InputButton& finger) {
    // Both calls work on the same `joined`, which only moves once the input is assigned, so the
    // region and the finger go to one player.
    return !IsFull() && GameConfig::TrySetLocalSpawnSelection(joined, spawnIndex) &&
           TryJoinNextPlayer(LocalPlayerInputSource::Touchscreen, finger);
}

std::optional<int> ReadyRoomSeats::OwnerOfMobileJoinRegion(int spawnIndex) const {
    for (int player = 0; player < joined; ++player) {
        if (GameConfig::GetLocalSpawnSelection(player) == spawnIndex) return player;
    }
    return std::nullopt;
}

const InputButton* ReadyRoomSeats::TakeReadyPress(int player) {
    const InputButton* control = JoinedControl(player);
    if (!control) return nullptr;
    bool& armed = seats[player].armed;
    // A new seat is unarmed, so the press that joined does not count. Held on frame 10, let go on
    // 20 and pressed on 30, the control is returned on 30 only. This has to run every frame to see
    // the release.
    if (!control->held) armed = true;
    if (!armed || !control->pressed) return nullptr;
    armed = false;
    return control;
}

void ReadyRoomSeats::ClearReady() {
    for (Seat& seat : seats) seat.ready = false;
}

bool ReadyRoomSeats::AllPlayersReady() const {
    // Without the `IsFull` test an empty room would pass, since `all_of` is true for no seats.
    return IsFull() && std::all_of(seats.begin(), seats.begin() + joined, [](const Seat& seat) { return seat.ready; });
}

bool ReadyRoomSeats::ReadyInputsReleased() const {
    if (Input::Pointer()[MouseButton::Left].held || Input::Fingers().AnyHeld()) return false;
    for (int player = 0; player < joined; ++player) {
        // Fingers were checked above. `JoinedControl` gives null for a touch player, which the
        // next line would take for a missing device.
        if (GameConfig::GetLocalPlayerInputAssignment(player).source == LocalPlayerInputSource::Touchscreen) continue;
        if (const InputButton* control = JoinedControl(player); !control || control->held) return false;
    }
    return true;
}

bool ReadyRoomSeats::CanUseAsJoinKey(const InputButton& key) {
    constexpr Key MenuKeys[] = {Key::Enter,   Key::NumpadEnter, Key::Tab,       Key::Escape,
                                Key::UpArrow, Key::DownArrow,   Key::LeftArrow, Key::RightArrow};
    const auto code = static_cast<Key>(key.code);
    return std::ranges::count(MenuKeys, code) == 0 && (code < Key::F1 || code > Key::F12);
}

const InputButton* ReadyRoomSeats::JoinedControl(int player) {
    const LocalPlayerInputAssignment assignment = GameConfig::GetLocalPlayerInputAssignment(player);
    if (!assignment.IsAssigned() || assignment.source == LocalPlayerInputSource::Touchscreen) return nullptr;
    const InputDevice* device = Input::FindDevice(assignment.deviceId);
    return device ? device->Find(assignment.controlPath) : nullptr;
}

std::string ReadyRoomSeats::ControlName(int player) {
    if (const InputButton* control = JoinedControl(player)) return control->displayName;
    const std::string path = GameConfig::GetLocalPlayerInputAssignment(player).controlPath;
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
    std::string name = path.substr(path.rfind('/') + 1);
    for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

Rect ReadyRoomSeats::MobileJoinRegion(int playerCount, int spawnIndex) {
    // Spawn points 2 and 3 lie above 0 and 1, and halve a side only when they are in use.
    const float x = GameConfig::IsLeftSpawn(spawnIndex) ? 0 : 0.5f;
    if (spawnIndex >= 2) return {x, 0.5f, 0.5f, 0.5f};
    // With three players spawn 0 gets half the height (2 < 3) and spawn 1 all of it (3 < 3 fails).
    return {x, 0, 0.5f, spawnIndex + 2 < playerCount ? 0.5f : 1};
}

} // namespace Wexmoral::UI
