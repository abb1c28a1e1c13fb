#pragma once

#include "core/build_switches.h"

namespace Wexmoral::Core {

/// Every phone-specific presentation tests this: portrait layouts, touch zones, haptics.
namespace MobilePresentationScope {
bool Active();
} // namespace MobilePresentationScope

/// A build that previews the first campaign stages in portrait.
namespace PortraitPreviewScope {

constexpr int MaxCampaignStage = 8;

inline bool Active() {
    return buildSwitches.portraitPreview;
}
constexpr bool SupportsCampaignStage(int chapter, int stage) {
    return chapter == 1 && stage >= 1 && stage <= MaxCampaignStage;
}
inline bool CanPlayCampaignStage(int chapter, int stage) {
    return !Active() || SupportsCampaignStage(chapter, stage);
}

} // namespace PortraitPreviewScope

/// Every debug feature tests this at its own entry.
namespace RuntimeDebugPolicy {
inline bool Enabled() {
    return buildSwitches.debug;
}
} // namespace RuntimeDebugPolicy

} // namespace Wexmoral::Core
