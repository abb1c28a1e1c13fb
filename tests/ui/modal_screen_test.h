/*
 * Gives tests of modal screens an engine with an arena camera, a canvas and stopped game time, at
 * a chosen screen size. Launch may be called again within a test: it restarts the engine and
 * resets the static settings, but keeps the data folder, so stored preferences can be read back as
 * after a real restart. The helpers then find objects by name, click them, and check that texts
 * fit and that areas stay on the screen.
 */
#pragma once

#include "../engine/ui/ui_test.h"
#include "core/build_switches.h"
#include "core/settings/audio_volume_settings.h"
#include "core/settings/mobile_haptics.h"
#include "engine/scene/time.h"
#include "feel/effects/screen/arena_camera.h"
#include "support/pictures.h"
#include "ui/foundation/frame_rate_overlay.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// A paused arena with a screen canvas, on a desktop or a phone, whose preferences outlast `Launch`.
class ModalScreenTest : public UiTest {
protected:
    static constexpr Resolution Desktop{1920, 1080}, Phone{390, 844};
    static constexpr Resolution AllScreens[] = {Desktop, {1280, 1024}, {2560, 1080}, {3840, 1080}, Phone, {390, 640}};

    ~ModalScreenTest() override {
        // The engine belongs to the base class and would outlive this class's data folder. Ending
        // it here keeps the folder in place until the engine is done with it.
        engine.reset();
        Core::buildSwitches = {};
    }

    /// An upright screen is a phone's, unless `phone` says otherwise: a phone held sideways is not upright.
    void Launch(Resolution size) { Launch(size, size.width < size.height); }
    void Launch(Resolution size, bool phone) {
        options.screenSize = size;
        options.phone = phone;
        // The same folder for every launch of one test, and a new one for the next test.
        options.dataFolder = dataFolder.Path();
        RestartEngine();
        // These settings are static and would keep their values across the restart. Resetting them
        // makes the new launch start from what is stored.
        Core::AudioVolumeSettings::ResetForRuntime();
        Core::MobileHaptics::ResetRuntime();
        FrameRateOverlay::ResetRuntime();
        GameLocalization::ResetForRuntime();
        TextFontFallbackRuntime::InitializeBeforeSceneLoad();
        TwoD::CreateArenaCamera();
        canvas = Widgets::CreateScreenCanvas("Canvas", 0);
        Time::SetScale(0);
        RunFrames();
    }

    // Game time is stopped, so this wait only helps animations that run on unscaled time.
    void Settle() { RunSeconds(0.6); }

    static SceneObject& Named(std::string_view name) { return *Ref(World::Find(name)); }
    static Rect AreaOf(std::string_view name) { return Named(name).Get<UiRect>()->ScreenRect(); }
    static std::string TextOf(std::string_view name) { return Named(name).GetInChildren<Label>()->text; }
    void ClickOn(std::string_view name) { Click(AreaOf(name).Center()); }

    /// In every language, each text under `root` stays inside its box. Draws the longest language and a CJK one.
    void ExpectTextsToFit(const SceneObject& root, std::string_view pictureName) {
        // The last supported language stays set afterwards, so a test that goes on to compare
        // texts must set its own.
        for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
            GameLocalization::SetLanguage(language);
            // The size is part of the name, so pictures of several screens do not overwrite each
            // other: a 390 x 844 screen adds _390x844_ and the language code.
            const std::string name = fmt::format("{}_{}x{}_{}", pictureName, Screen::Width(), Screen::Height(),
                                                 GameLocalization::GetLanguageCode(language));
            for (const Label* label : root.GetAllInChildren<Label>()) {
                EXPECT_TRUE(label->Lines().fits) << name << ": " << label->text;
            }
            if (language == GameLanguage::French || language == GameLanguage::Japanese) DrawPicture(name);
        }
    }

    static void ExpectOnScreen(std::string_view name) {
        const Rect area = AreaOf(name), safe = Screen::SafeArea();
        // Two opposite corners inside the safe area put the whole rectangle inside it.
        EXPECT_TRUE(safe.Contains(area.Min()) && safe.Contains(area.Max())) << name << " at " << Screen::Width();
    }

    TemporaryFolder dataFolder;
};

} // namespace Wexmoral::UI
