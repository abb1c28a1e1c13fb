/*
 * Finds the next versus map by walking the slots, and tells which pairs of maps have a bridge made
 * for them.
 */
#include "arena/maps/map_rotation.h"

namespace Wexmoral::TwoD::MapRotation {
namespace {

constexpr std::array<int, MapCount> AuthoredTransitionTargets{1, 2, 3, 4, 5, 6, 0, -1, 0, 10, 11, 0, -1, 14, 0};

} // namespace

bool IsVersusMapEligible(int slot, int participantCount) {
    const int required = RequiredParticipantsOf(slot);
    return participantCount >= 2 && participantCount <= 4 && std::ranges::count(VersusMapOrder, slot) > 0 &&
           (required == 0 || required == participantCount);
}

// Tries each slot once, the start first, wrapping past 14 to 0. From slot 7, four players get 8,
// while two get 10, since 8 needs four and 9 is not in the versus order.
int FindEligibleVersusMapAtOrAfter(int startSlot, int participantCount) {
    for (int step = 0; step < MapCount; ++step) {
        if (const int slot = NormalizeSlot(startSlot + step); IsVersusMapEligible(slot, participantCount)) return slot;
    }
    return -1;
}

int FindNextEligibleVersusMap(int currentSlot, int participantCount) {
    static_assert(std::ranges::is_sorted(VersusMapOrder), "The search by slot relies on it.");
    return FindEligibleVersusMapAtOrAfter(currentSlot + 1, participantCount);
}

int AuthoredTransitionTargetForMap(int slot) {
    return slot >= 0 && slot < MapCount ? AuthoredTransitionTargets[slot] : -1;
}

bool IsAuthoredTransitionPair(int currentSlot, int nextSlot) {
    if (currentSlot == OverloadScreenMapIndex && nextSlot == TournamentGateMapIndex) return true;
    // Without the check for a negative slot, a map with no target, -1, would match a nextSlot of
    // -1.
    return nextSlot >= 0 && AuthoredTransitionTargetForMap(currentSlot) == nextSlot;
}

} // namespace Wexmoral::TwoD::MapRotation
