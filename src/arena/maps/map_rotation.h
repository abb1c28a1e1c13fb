#pragma once

#include <array>
#include <string_view>

#include "engine/math/vec2.h"

/// The table of maps by slot, and the order in which versus plays them.
namespace Wexmoral::TwoD::MapRotation {

constexpr int MapCount = 15;
constexpr int TransitionFallbackTemplateMapIndex = 3;
constexpr int OverloadScreenMapIndex = 6;
constexpr int OpenFieldMapIndex = 7;
constexpr int TournamentGateMapIndex = 8;
constexpr int MomentumBalanceMapIndex = 9;
constexpr int ClosingGroundsMapIndex = 10;
constexpr int BunkerHarborMapIndex = 11;
constexpr int RicochetChamberMapIndex = 12;
constexpr int LongParallelMapIndex = 13;
constexpr int VerticalParallelMapIndex = 14;

constexpr std::array<std::string_view, MapCount> ExpectedMapNames{
    "Pinball Lanes",   "Clockwork",       "Layer Stack",      "Central Divide",  "Breach Courtyard",
    "Time Lens",       "Overload Screen", "Open Field",       "Tournament Gate", "Momentum Balance",
    "Closing Grounds", "Bunker Harbor",   "Ricochet Chamber", "Long Parallel",   "Vertical Parallel"};
constexpr std::array VersusMapOrder{0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 13, 14};
constexpr int VersusMapCount = VersusMapOrder.size();

constexpr Vec2 TransitionBridgeSize{12, 13.5f};

constexpr int NormalizeSlot(int index) {
    return WrapIndex(index, MapCount);
}
constexpr int VersusMapIndexAt(int orderIndex) {
    return VersusMapOrder[WrapIndex(orderIndex, VersusMapCount)];
}
/// 0 is any.
constexpr int RequiredParticipantsOf(int slot) {
    return slot == TournamentGateMapIndex ? 4 : 0;
}

bool IsVersusMapEligible(int slot, int participantCount);
// Both give -1 when no map will do.
int FindEligibleVersusMapAtOrAfter(int startSlot, int participantCount);
int FindNextEligibleVersusMap(int currentSlot, int participantCount);

/// The map that this one's own bridge art leads to, or -1.
int AuthoredTransitionTargetForMap(int slot);
bool IsAuthoredTransitionPair(int currentSlot, int nextSlot);

} // namespace Wexmoral::TwoD::MapRotation
