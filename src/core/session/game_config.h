#pragma once

#include <string>
#include <string_view>

namespace Wexmoral::Core {

enum class GameMode { LocalVersus = 0, Campaign = 1, Roguelike = 2 };

enum class LocalPlayerInputSource { None = 0, Keyboard = 1, Mouse = 2, Gamepad = 3, Touchscreen = 4 };

/// The control that a player joined with.
struct LocalPlayerInputAssignment {
    LocalPlayerInputSource source = LocalPlayerInputSource::None;
    int deviceId = 0;
    std::string controlPath;

    bool IsAssigned() const { return source != LocalPlayerInputSource::None; }
    bool operator==(const LocalPlayerInputAssignment&) const = default;
};

/// What the menus and the arena tell each other. It outlives scene changes and is never saved. The setters accept any
/// value; readers clamp what they use.
namespace GameConfig {

constexpr int MinVersusPlayers = 2;
constexpr int MaxLocalPlayers = 4;

/// Start-up hook: back to the state of a new process.
void ResetTransientState();

GameMode Mode();
void SetMode(GameMode mode);
bool IsSoloMode();

int PlayerCount();
void SetPlayerCount(int count);
/// The player count, clamped to what a versus match allows.
int VersusPlayerCount();

int SelectedCampaignChapter();
void SetSelectedCampaignChapter(int chapter);
int SelectedCampaignLevel();
void SetSelectedCampaignLevel(int level);

// What the main menu is to show when the arena returns to it.
bool OpenCampaignLevelSelectOnMenu();
void SetOpenCampaignLevelSelectOnMenu(bool open);
bool ShowChapterTwoUnlockOnCampaignSelect();
void SetShowChapterTwoUnlockOnCampaignSelect(bool show);
bool ShowChapterThreeUnlockOnCampaignSelect();
void SetShowChapterThreeUnlockOnCampaignSelect(bool show);
bool ShowChapterFourUnlockOnCampaignSelect();
void SetShowChapterFourUnlockOnCampaignSelect(bool show);
/// Clears the four flags above.
void ClearCampaignReturnFlags();
bool ShowMultiplayerUnlockOnMainMenu();
void SetShowMultiplayerUnlockOnMainMenu(bool show);

/// The next arena load comes from the first-launch flow: the fade stays black and the first level plays its intro.
bool FirstCampaignIntroRequested();
void RequestFirstCampaignIntro();
bool ConsumeFirstCampaignIntroRequest();
void CancelFirstCampaignIntroRequest();

void ResetLocalInputAssignments();
/// Refuses a key, mouse or gamepad that another player holds. Any number of players share the touchscreen.
bool TryAssignLocalPlayerInput(int playerIndex, LocalPlayerInputSource source, int deviceId,
                               std::string_view controlPath);
/// Unassigned for an index out of range.
LocalPlayerInputAssignment GetLocalPlayerInputAssignment(int playerIndex);

void ResetLocalSpawnSelections();
/// Whether this match has that spawn point and nobody else has chosen it.
bool CanSetLocalSpawnSelection(int playerIndex, int spawnIndex);
bool TrySetLocalSpawnSelection(int playerIndex, int spawnIndex);
/// A player who chose nothing spawns at the point of its own number.
int GetLocalSpawnSelection(int playerIndex);

constexpr bool IsLeftSpawn(int spawnIndex) {
    return spawnIndex % 2 == 0;
}
constexpr bool IsLocalPlayerIndex(int index) {
    return index >= 0 && index < MaxLocalPlayers;
}

} // namespace GameConfig
} // namespace Wexmoral::Core
