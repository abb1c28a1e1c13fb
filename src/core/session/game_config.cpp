/*
 * Keeps the choices of the current session in one struct that the menus and the arena read and
 * write through plain accessors. Most setters store what they are given, and limits are applied on
 * reading, as with the versus player count. Input devices and spawn points are the exception:
 * these tables, indexed by player, take a claim only after checking it against the other players.
 * Each reset assigns a fresh value to its part of the struct.
 */
#include "core/session/game_config.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/base/strings.h"
#include "engine/math/scalar.h"

namespace Wexmoral::Core::GameConfig {
namespace {

// Grouped so that one assignment clears them together. A flag added here is cleared by
// ClearCampaignReturnFlags too, while the multiplayer unlock sits outside and survives it.
struct CampaignReturn {
    bool openLevelSelect = false;
    bool chapterTwoUnlock = false;
    bool chapterThreeUnlock = false;
    bool chapterFourUnlock = false;
};

// The defaults are also the state that ResetTransientState restores.
struct Session {
    GameMode mode = GameMode::LocalVersus;
    int playerCount = MinVersusPlayers;
    int chapter = 1;
    int level = 1;
    CampaignReturn campaignReturn;
    bool multiplayerUnlock = false;
    bool firstIntro = false;
    std::array<LocalPlayerInputAssignment, MaxLocalPlayers> inputs;
    // Empty means no choice yet, which differs from having chosen point 0.
    std::array<std::optional<int>, MaxLocalPlayers> spawns;
};

Session session;

// Two players can share one keyboard, so there the control path decides, ignoring case. For a
// mouse or gamepad the same device is already a collision, and a touchscreen never collides.
bool Collide(const LocalPlayerInputAssignment& a, const LocalPlayerInputAssignment& b) {
    if (a.source != b.source || a.deviceId != b.deviceId) return false;
    if (a.source == LocalPlayerInputSource::Keyboard) return EqualsIgnoreCase(a.controlPath, b.controlPath);
    return a.source != LocalPlayerInputSource::Touchscreen;
}

} // namespace

void ResetTransientState() {
    session = {};
}

GameMode Mode() {
    return session.mode;
}
void SetMode(GameMode mode) {
    session.mode = mode;
}

int PlayerCount() {
    return session.playerCount;
}
void SetPlayerCount(int count) {
    session.playerCount = count;
}

int SelectedCampaignChapter() {
    return session.chapter;
}
void SetSelectedCampaignChapter(int chapter) {
    session.chapter = chapter;
}

int SelectedCampaignLevel() {
    return session.level;
}
void SetSelectedCampaignLevel(int level) {
    session.level = level;
}

bool OpenCampaignLevelSelectOnMenu() {
    return session.campaignReturn.openLevelSelect;
}
void SetOpenCampaignLevelSelectOnMenu(bool open) {
    session.campaignReturn.openLevelSelect = open;
}

bool ShowChapterTwoUnlockOnCampaignSelect() {
    return session.campaignReturn.chapterTwoUnlock;
}
void SetShowChapterTwoUnlockOnCampaignSelect(bool show) {
    session.campaignReturn.chapterTwoUnlock = show;
}

bool ShowChapterThreeUnlockOnCampaignSelect() {
    return session.campaignReturn.chapterThreeUnlock;
}
void SetShowChapterThreeUnlockOnCampaignSelect(bool show) {
    session.campaignReturn.chapterThreeUnlock = show;
}

bool ShowChapterFourUnlockOnCampaignSelect() {
    return session.campaignReturn.chapterFourUnlock;
}
void SetShowChapterFourUnlockOnCampaignSelect(bool show) {
    session.campaignReturn.chapterFourUnlock = show;
}

bool ShowMultiplayerUnlockOnMainMenu() {
    return session.multiplayerUnlock;
}
void SetShowMultiplayerUnlockOnMainMenu(bool show) {
    session.multiplayerUnlock = show;
}

bool IsSoloMode() {
    return Mode() == GameMode::Campaign || Mode() == GameMode::Roguelike;
}

int VersusPlayerCount() {
    // A stored count of 1 reads as 2, and 6 reads as 4.
    return Clamp(PlayerCount(), MinVersusPlayers, MaxLocalPlayers);
}

void ClearCampaignReturnFlags() {
    session.campaignReturn = {};
}

bool FirstCampaignIntroRequested() {
    return session.firstIntro;
}
void RequestFirstCampaignIntro() {
    session.firstIntro = true;
}
// Reads and clears the request in one step, so that only one arena load acts on it.
bool ConsumeFirstCampaignIntroRequest() {
    return std::exchange(session.firstIntro, false);
}
void CancelFirstCampaignIntroRequest() {
    session.firstIntro = false;
}

void ResetLocalInputAssignments() {
    session.inputs = {};
}

bool TryAssignLocalPlayerInput(int playerIndex, LocalPlayerInputSource source, int deviceId,
                               std::string_view controlPath) {
    LocalPlayerInputAssignment wanted{source, deviceId, std::string(controlPath)};
    if (!IsLocalPlayerIndex(playerIndex) || !wanted.IsAssigned()) return false;
    // Skips the player's own entry, so a player can rejoin with the same control or switch to
    // another. A refusal leaves the earlier assignment in place.
    for (int other = 0; other < MaxLocalPlayers; ++other) {
        if (other != playerIndex && Collide(session.inputs[other], wanted)) return false;
    }
    session.inputs[playerIndex] = std::move(wanted);
    return true;
}

LocalPlayerInputAssignment GetLocalPlayerInputAssignment(int playerIndex) {
    return IsLocalPlayerIndex(playerIndex) ? session.inputs[playerIndex] : LocalPlayerInputAssignment{};
}

void ResetLocalSpawnSelections() {
    session.spawns = {};
}

bool CanSetLocalSpawnSelection(int playerIndex, int spawnIndex) {
    const int count = VersusPlayerCount();
    if (playerIndex < 0 || playerIndex >= count || spawnIndex < 0 || spawnIndex >= count) return false;

    const bool left = IsLeftSpawn(spawnIndex);
    // Even points are on the left, so an odd count gives that side the extra place: with three
    // players, points 0 and 2 are left and point 1 is right.
    int roomOnSide = left ? (count + 1) / 2 : count / 2;
    // Looks only at players in this match; choices left by higher player numbers do not block a
    // point.
    for (int other = 0; other < count; ++other) {
        const std::optional<int> taken = session.spawns[other];
        // The player's own earlier choice does not count, so changing sides or choosing the same
        // point again works.
        if (other == playerIndex || !taken) continue;
        if (*taken == spawnIndex) return false;
        if (IsLeftSpawn(*taken) == left) --roomOnSide;
    }
    return roomOnSide > 0;
}

bool TrySetLocalSpawnSelection(int playerIndex, int spawnIndex) {
    if (!CanSetLocalSpawnSelection(playerIndex, spawnIndex)) return false;
    session.spawns[playerIndex] = spawnIndex;
    return true;
}

int GetLocalSpawnSelection(int playerIndex) {
    // An index out of range is clamped rather than refused: -1 gives point 0 and 7 gives point 3.
    if (!IsLocalPlayerIndex(playerIndex)) return Clamp(playerIndex, 0, MaxLocalPlayers - 1);
    return session.spawns[playerIndex].value_or(playerIndex);
}

} // namespace Wexmoral::Core::GameConfig
