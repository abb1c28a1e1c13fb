#pragma once

#include <string_view>

namespace Wexmoral::TwoD {

/// The music that gameplay and the menus ask for.
enum class GameplayMusicMode2D {
    None,
    Menu,
    VersusCombat,
    CampaignCombat,
    LoadoutPause,
    CampaignBoss,
    TournamentCombat
};

/// The key of a stored track.
enum class GameplayMusicCue2D { Menu, ChapterOne, ChapterTwo, ChapterThree, ChapterFour, Boss, Versus, Tournament };

/// The campaign chapters that have music of their own.
constexpr int FirstMusicChapter = 1;
constexpr int LastMusicChapter = 4;

constexpr bool IsAdaptiveCombat(GameplayMusicMode2D mode) {
    using enum GameplayMusicMode2D;
    return mode == VersusCombat || mode == CampaignCombat || mode == CampaignBoss || mode == TournamentCombat;
}

constexpr std::string_view NameOf(GameplayMusicMode2D mode) {
    constexpr std::string_view Names[] = {"None",         "Menu",         "VersusCombat",    "CampaignCombat",
                                          "LoadoutPause", "CampaignBoss", "TournamentCombat"};
    return Names[static_cast<int>(mode)];
}

} // namespace Wexmoral::TwoD
