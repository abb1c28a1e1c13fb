/*
 * Describes the rows of the settings screen as compile-time constants, so that the layouts can
 * build them from one place. Each row ties an object name and a caption key to a pair of functions
 * that read and write a store in Core. No value is held here: the current one comes from read()
 * and a new one goes out through write(). Rows with a fixed list of values add that list and a
 * function that turns a value into text.
 */
#pragma once

#include <span>
#include <string>

#include "core/settings/audio_volume_settings.h"
#include "core/settings/frame_rate_settings.h"
#include "core/settings/mobile_haptics.h"
#include "core/settings/visual_settings.h"

namespace Wexmoral::UI {

/// What a row of the settings screen stands for, in either layout.
template <class Value>
struct Setting {
    const char* name; ///< goes into the names of the row's objects
    const char* captionKey;
    // Plain function pointers keep the struct usable in constant expressions, which the constexpr
    // rows below depend on.
    Value (*read)();
    void (*write)(Value);
};

using VolumeSetting = Setting<float>;
using SwitchSetting = Setting<bool>;

struct ChoiceSetting : Setting<int> {
    // A view, not a copy: the array behind it must outlive the setting, as the namespace-level
    // arrays below do. It must not be empty, because Next() falls back to the first element.
    std::span<const int> choices;
    /// In the current language.
    std::string (*describe)(int choice);

    /// The choice after the stored one, going round.
    int Next() const;
};

namespace SettingsCatalog {

// Next() steps in this order: 0, 1, MaxQuality, then 0 again. DescribeQuality gives every value
// but 0 and 1 the "high" text, so a further level needs a text of its own there.
inline constexpr int QualityChoices[] = {0, 1, Core::VisualSettings::MaxQuality};
// Automatic stands last, so the step after 120 shows as unlimited and the one after that returns
// to 30.
inline constexpr int FrameRateChoices[] = {30, 60, 90, 120, Core::FrameRateSettings::Automatic};

std::string DescribeQuality(int quality);
std::string DescribeFrameRate(int limit);
/// "38%"
std::string DescribeVolume(float volume);

inline constexpr VolumeSetting Music{"Music", "settings.music", Core::AudioVolumeSettings::MusicVolume,
                                     Core::AudioVolumeSettings::SetMusicVolume};
inline constexpr VolumeSetting Sfx{"Sfx", "settings.sfx", Core::AudioVolumeSettings::SfxVolume,
                                   Core::AudioVolumeSettings::SetSfxVolume};

inline constexpr SwitchSetting Filter{"Filter", "settings.filter", Core::VisualSettings::FilterEnabled,
                                      Core::VisualSettings::SetFilter};
inline constexpr SwitchSetting Bloom{"Bloom", "settings.bloom", Core::VisualSettings::BloomEnabled,
                                     Core::VisualSettings::SetBloom};
inline constexpr SwitchSetting ShowFps{"ShowFps", "settings.showFps", Core::FrameRateSettings::ShowFps,
                                       Core::FrameRateSettings::SetShowFps};
inline constexpr SwitchSetting Haptics{"MobileHaptics", "settings.haptics", Core::MobileHaptics::Enabled,
                                       Core::MobileHaptics::SetEnabled};

inline constexpr ChoiceSetting Quality{
    {"Quality", "settings.quality", Core::VisualSettings::Quality, Core::VisualSettings::SetQuality},
    QualityChoices,
    DescribeQuality};
inline constexpr ChoiceSetting FrameRate{
    {"FrameRate", "settings.frameRate", Core::FrameRateSettings::Limit, Core::FrameRateSettings::SetLimit},
    FrameRateChoices,
    DescribeFrameRate};

} // namespace SettingsCatalog
} // namespace Wexmoral::UI
