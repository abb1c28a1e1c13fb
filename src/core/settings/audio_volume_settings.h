#pragma once

#include <string_view>

/// The music and effects volumes, 0..1. They are read for every sound and change with every move of a slider, so they
/// are cached and reach the disk only on `Save`.
namespace Wexmoral::Core::AudioVolumeSettings {

/// The single volume of older builds, which seeds both of today's.
constexpr std::string_view LegacyVolumePrefKey = "Settings_Volume";
constexpr std::string_view MusicVolumePrefKey = "Settings_MusicVolume";
constexpr std::string_view SfxVolumePrefKey = "Settings_SfxVolume";

/// Start-up hook: forgets the cache.
void ResetForRuntime();
/// Loads the volumes, as the first use of anything here would.
void Initialize();
inline void InitializeBeforeSceneLoad() {
    Initialize();
}

float MusicVolume();
float SfxVolume();
void SetMusicVolume(float value);
void SetSfxVolume(float value);
void Save();

/// Clamps to 0..1. What is not finite becomes 1.
float Sanitize(float value);

} // namespace Wexmoral::Core::AudioVolumeSettings
