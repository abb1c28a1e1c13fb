#pragma once

#include <string_view>

#include "engine/base/signal.h"

/// The arcade screen filter, bloom and the picture's quality.
namespace Wexmoral::Core::VisualSettings {

constexpr std::string_view FilterKey = "Settings_ArcadeFilter";
constexpr std::string_view BloomKey = "Settings_Bloom";
constexpr std::string_view QualityKey = "Settings_VisualQuality";

constexpr int MaxQuality = 2;

/// Raised after every setter.
inline Signal<> Changed;

/// Start-up hook: drops the handlers.
void ResetRuntime();

bool FilterEnabled();
void SetFilter(bool enabled);
bool BloomEnabled();
void SetBloom(bool enabled);

/// 0..MaxQuality.
int Quality();
void SetQuality(int quality);
/// Whether the player has ever chosen a quality.
bool HasQualitySelection();
int MsaaSamples();
float RenderScale();

} // namespace Wexmoral::Core::VisualSettings
