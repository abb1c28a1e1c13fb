/*
 * Keeps the music and effects volumes in an optional cache that `Loaded` fills on first use, after
 * seeding missing keys from the legacy volume. Setters update the cache and the preferences
 * together, and only `Save` writes those changes out.
 */
#include "core/settings/audio_volume_settings.h"

#include <optional>
#include <utility>

#include "engine/math/scalar.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::AudioVolumeSettings {
namespace {

constexpr float FullVolume = 1;

struct Volumes {
    float music = FullVolume;
    float sfx = FullVolume;
    bool dirty = false;
};

std::optional<Volumes> cache;

float Read(std::string_view key) {
    return Sanitize(Preferences::GetFloat(key, FullVolume));
}

void MigrateLegacyVolume() {
    bool migrated = false;
    // A missing key takes the legacy volume, or full volume when that is absent too: with a legacy
    // 0.4 and effects at 0.7, music becomes 0.4 and effects stay.
    for (const std::string_view key : {MusicVolumePrefKey, SfxVolumePrefKey}) {
        if (Preferences::Has(key)) continue;
        Preferences::SetFloat(key, Read(LegacyVolumePrefKey));
        migrated = true;
    }
    if (migrated) Preferences::Save();
}

Volumes& Loaded() {
    if (!cache) {
        MigrateLegacyVolume();
        cache = Volumes{Read(MusicVolumePrefKey), Read(SfxVolumePrefKey)};
    }
    return *cache;
}

void Change(float& cached, std::string_view key, float value) {
    value = Sanitize(value);
    // Near-equal values leave `dirty` alone, so a slider at rest causes no disk write.
    if (Approximately(value, cached)) return;
    cached = value;
    Preferences::SetFloat(key, value);
    Loaded().dirty = true;
}

} // namespace

void ResetForRuntime() {
    cache.reset();
}
void Initialize() {
    Loaded();
}

float MusicVolume() {
    return Loaded().music;
}
float SfxVolume() {
    return Loaded().sfx;
}
void SetMusicVolume(float value) {
    Change(Loaded().music, MusicVolumePrefKey, value);
}
void SetSfxVolume(float value) {
    Change(Loaded().sfx, SfxVolumePrefKey, value);
}

void Save() {
    // Clears the flag as it reads it, so a second call without a change writes nothing.
    if (std::exchange(Loaded().dirty, false)) Preferences::Save();
}

float Sanitize(float value) {
    return std::isfinite(value) ? Clamp01(value) : FullVolume;
}

} // namespace Wexmoral::Core::AudioVolumeSettings
