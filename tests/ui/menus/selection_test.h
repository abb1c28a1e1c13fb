/*
 * Sets up the menu's selection pages on a fresh engine with a made-up campaign catalog, for tests
 * that click through them. The host callbacks write started levels, started matches and the home
 * page's visibility into members, so a test can check what the pages asked for without loading a
 * scene. Lookups go by object name and an optional path below it, and clicks go to the centre of
 * the area found.
 */
#pragma once

#include "../foundation/toolkit_test.h"
#include "core/progress/campaign_progress_service.h"
#include "core/session/game_config.h"
#include "engine/render/camera.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/selection/main_menu_selection_panels.h"
#include "ui/screens/campaign_selection_catalog.h"

namespace Wexmoral::UI {

/// The selection overlay, with a host that only writes down what it is told.
class SelectionTest : public ToolkitTest {
protected:
    explicit SelectionTest(bool phone = false) {
        // The options are read when the engine restarts, so they must be set before it.
        options.phone = phone;
        options.screenSize = phone ? Resolution{390, 844} : Resolution{1920, 1080};
        RestartEngine();
        // Game time stands still, so the pages must open and close without it.
        Time::SetScale(0);
        // Session and language are static and outlive the engine, so each test resets them.
        Core::GameConfig::ResetTransientState();
        GameLocalization::ResetForRuntime();
        GameLocalization::SetLanguage(GameLanguage::English);
        SceneObject::Create("Main Camera").Add<Camera>();

        // Chapter one's table is a level short.
        const auto catalog = std::make_shared<CampaignSelectionCatalog>();
        catalog->chapters.fill(std::vector(13, CampaignSelectionCatalog::Level{.mapIndex = 7, .enemyCount = 3}));
        // The first chapter keeps 8 of its 13 levels, so that pages meet chapters of different
        // lengths.
        catalog->chapters[0].resize(8);
        panels = SceneObject::Create("Menu").Add<MainMenuSelectionPanels>();
        panels->Initialize({.startCampaign = [this](int level) { startedLevels.push_back(level); },
                            .startVersus = [this](int count) { startedMatches.push_back(count); },
                            .setHomePageVisible = [this](bool visible) { homeVisible = visible; }},
                           catalog);
    }

    // Chapters count from one, and each is marked at its own last level. A count of 0 marks
    // nothing.
    static void CompleteChapters(int count) {
        for (int chapter = 1; chapter <= count; ++chapter)
            Core::CampaignProgressService::MarkChapterCompleted(
                chapter, Core::CampaignProgressService::MaxLevelForChapter(chapter));
    }

    /// An active object, or with a path something below it.
    template <class T>
    static T& Named(std::string_view name, std::string_view path = {}) {
        const Ref<SceneObject> object = World::Find(name);
        const Ref<SceneObject> part = path.empty() ? object.Get() : object->FindChild(path);
        return *Ref<T>(part->GetInChildren<T>());
    }
    static std::string TextOf(std::string_view name, std::string_view path = {}) {
        return Named<Label>(name, path).text;
    }
    static Rect AreaOf(std::string_view name, std::string_view path = {}) {
        return Named<UiRect>(name, path).ScreenRect();
    }
    void ClickOn(std::string_view name, std::string_view path = {}) { Click(AreaOf(name, path).Center()); }

    Ref<MainMenuSelectionPanels> panels;
    std::vector<int> startedLevels, startedMatches;
    // Starts as true, so it turns false only when the pages ask for the home page to be hidden.
    bool homeVisible = true;
};

} // namespace Wexmoral::UI
