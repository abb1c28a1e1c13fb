/*
 * Reads and writes the filter, bloom and quality preferences. Every setter goes through `Set`,
 * which saves before it emits, so handlers read the new value; it also emits when the value is
 * unchanged.
 */
#include "core/settings/visual_settings.h"

#include "engine/math/scalar.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::VisualSettings {
namespace {

struct QualityLevel {
    int msaaSamples;
    float renderScale;
};

// One row per quality. Were `MaxQuality` raised without a new row, the extra one would be all
// zero, with a render scale of 0.
constexpr QualityLevel QualityLevels[MaxQuality + 1] = {{1, 0.75f}, {2, 0.9f}, {4, 1}};

void Set(std::string_view key, int value) {
    Preferences::SaveInt(key, value);
    Changed.Emit();
}

} // namespace

void ResetRuntime() {
    Changed.Clear();
}

bool FilterEnabled() {
    return Preferences::GetBool(FilterKey, true);
}
void SetFilter(bool enabled) {
    Set(FilterKey, enabled);
}

bool BloomEnabled() {
    return Preferences::GetBool(BloomKey, true);
}
void SetBloom(bool enabled) {
    Set(BloomKey, enabled);
}

int Quality() {
    // The clamp keeps a stored number inside `QualityLevels`: 5 reads as 2, and -1 as 0.
    return Clamp(Preferences::GetInt(QualityKey, MaxQuality), 0, MaxQuality);
}
void SetQuality(int quality) {
    Set(QualityKey, Clamp(quality, 0, MaxQuality));
}
bool HasQualitySelection() {
    return Preferences::Has(QualityKey);
}

int MsaaSamples() {
    return QualityLevels[Quality()].msaaSamples;
}
float RenderScale() {
    return QualityLevels[Quality()].renderScale;
}

} // namespace Wexmoral::Core::VisualSettings
