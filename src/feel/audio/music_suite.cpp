/*
 * Looks up what to play for a mode and chapter: an arrangement, the bank of stems behind it, or
 * the cue of a stored track. Banks are chosen from the specific to the common one, and chapter
 * numbers are clamped to those that have music. Phase-linked pairs tell at which step one
 * arrangement takes over from another. Clips, banks and arrangements are compared by pointer, so
 * two equal copies count as different.
 */
#include "feel/audio/music_suite.h"

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {
namespace {

using Arrangement = GameplayMusicArrangement2D;
using Bank = GameplayAdaptiveMusicBank2D;
using Mode = GameplayMusicMode2D;

constexpr float LowestMenuCutoffHz = 300;
// Kept above zero because MusicDirector divides the frame's time by the result.
constexpr float ShortestToneTransition = 0.1f;

int ClampChapter(int chapter) {
    return Clamp(chapter, FirstMusicChapter, LastMusicChapter);
}

// One entry per step of the source, each a step that exists in the target, so TryMap can use the
// map without further checks.
bool ValidMap(const std::vector<int>& map, const Arrangement& from, const Arrangement& to) {
    return map.size() == from.steps.size() &&
           std::ranges::all_of(map, [&](int entry) { return entry >= 0 && entry < to.PhraseCount(); });
}

} // namespace

bool GameplayMusicSuite2D::PhaseLinkedPair::IsComplete() const {
    // Complete arrangements have at least one step, which StepIndex needs.
    return first && second && first->bank != second->bank && first->IsComplete() && second->IsComplete() &&
           ValidMap(firstToSecond, *first, *second) && ValidMap(secondToFirst, *second, *first);
}

std::optional<int> GameplayMusicSuite2D::PhaseLinkedPair::TryMap(const Arrangement* from, const Arrangement* to,
                                                                 std::int64_t index) const {
    const bool forwards = from == first.get() && to == second.get();
    const bool backwards = from == second.get() && to == first.get();
    // An incomplete pair counts as no link, which also covers a null argument that matches an
    // unset side.
    if (!(forwards || backwards) || !IsComplete()) return std::nullopt;
    // With a map of {2, 0, 1} and a loopStart of 1, index 4 is step 1 + 3 % 2 = 2 and leads to
    // entry 1.
    return (forwards ? firstToSecond : secondToFirst)[from->StepIndex(index)];
}

float GameplayMusicSuite2D::MenuCutoffHz() const {
    return Clamp(menuCutoffHz, LowestMenuCutoffHz, OpenCutoffHz);
}

float GameplayMusicSuite2D::ToneTransitionSeconds() const {
    return std::max(toneTransitionSeconds, ShortestToneTransition);
}

bool GameplayMusicSuite2D::HasCustomArrangements() const {
    return menuArrangement || versusArrangement || tournamentArrangement || !chapterArrangements.empty();
}

const Arrangement* GameplayMusicSuite2D::ArrangementFor(Mode mode, int chapter) const {
    if (mode == Mode::VersusCombat) return versusArrangement.get();
    if (mode == Mode::TournamentCombat) return tournamentArrangement.get();
    // Menu, loadout and silence share the menu's arrangement; the chapter matters to the campaign
    // modes below.
    if (!IsAdaptiveCombat(mode)) return menuArrangement.get();

    // Chapter 0 looks for chapter 1, and chapter 7 for chapter 4. If the clamped chapter has no
    // entry the result is null, and no other chapter stands in.
    const auto entry = std::ranges::find(chapterArrangements, ClampChapter(chapter), &ChapterArrangement::chapter);
    if (entry == chapterArrangements.end()) return nullptr;
    return (mode == Mode::CampaignBoss ? entry->boss : entry->normal).get();
}

const Bank* GameplayMusicSuite2D::AdaptiveBankFor(Mode mode, int chapter) const {
    // An arrangement decides the bank even if its own is null; the fallbacks below are for modes
    // without an arrangement.
    if (const Arrangement* arrangement = ArrangementFor(mode, chapter)) return arrangement->bank.get();
    if (mode == Mode::CampaignBoss && bossAdaptiveStems) return bossAdaptiveStems.get();
    if (mode == Mode::TournamentCombat && tournamentAdaptiveStems) return tournamentAdaptiveStems.get();
    return adaptiveStems.get();
}

std::vector<const Arrangement*> GameplayMusicSuite2D::Arrangements() const {
    std::vector all{menuArrangement.get(), versusArrangement.get(), tournamentArrangement.get()};
    for (const ChapterArrangement& entry : chapterArrangements) {
        all.insert(all.end(), {entry.normal.get(), entry.boss.get()});
    }
    // Arrangements may be unset, and AdaptiveBanks follows these pointers, so nulls have to go
    // first.
    std::erase(all, nullptr);
    return all;
}

std::vector<const Bank*> GameplayMusicSuite2D::AdaptiveBanks() const {
    std::vector all{adaptiveStems.get(), bossAdaptiveStems.get(), tournamentAdaptiveStems.get()};
    for (const Arrangement* arrangement : Arrangements()) all.push_back(arrangement->bank.get());
    std::erase(all, nullptr);
    return all;
}

std::optional<int> GameplayMusicSuite2D::TryPhaseLinkedEntry(const Arrangement* from, const Arrangement* to,
                                                             std::int64_t sourceIndex) const {
    for (const PhaseLinkedPair& pair : phaseLinkedPairs) {
        if (const std::optional<int> entry = pair.TryMap(from, to, sourceIndex)) return entry;
    }
    return std::nullopt;
}

bool GameplayMusicSuite2D::SharesAdaptiveConfiguration(const GameplayMusicSuite2D& other) const {
    // Asks through ArrangementFor, so the order of the chapter entries does not matter, while the
    // pairs below must match in order. Tracks and tone settings are not compared.
    for (int chapter = FirstMusicChapter; chapter <= LastMusicChapter; ++chapter) {
        for (const Mode mode : {Mode::CampaignCombat, Mode::CampaignBoss}) {
            if (ArrangementFor(mode, chapter) != other.ArrangementFor(mode, chapter)) return false;
        }
    }
    return adaptiveStems == other.adaptiveStems && bossAdaptiveStems == other.bossAdaptiveStems &&
           tournamentAdaptiveStems == other.tournamentAdaptiveStems && menuArrangement == other.menuArrangement &&
           versusArrangement == other.versusArrangement && tournamentArrangement == other.tournamentArrangement &&
           phaseLinkedPairs == other.phaseLinkedPairs;
}

GameplayMusicCue2D GameplayMusicSuite2D::ResolveCue(Mode mode, int chapter) {
    using enum GameplayMusicCue2D;
    constexpr GameplayMusicCue2D ChapterCues[] = {ChapterOne, ChapterTwo, ChapterThree, ChapterFour};
    switch (mode) {
        case Mode::VersusCombat: return Versus;
        // Chapter 3 picks index 3 - 1 = 2, ChapterThree; the clamp keeps the index within the four
        // cues.
        case Mode::CampaignCombat: return ChapterCues[ClampChapter(chapter) - FirstMusicChapter];
        case Mode::CampaignBoss: return Boss;
        case Mode::TournamentCombat: return Tournament;
        default: return Menu;
    }
}

const GameplayMusicSuite2D::Track* GameplayMusicSuite2D::Find(GameplayMusicCue2D cue) const {
    const auto track = std::ranges::find(tracks, cue, &Track::cue);
    // Points into the suite's own tracks, so it must not outlive the suite.
    return track == tracks.end() ? nullptr : &*track;
}

bool GameplayMusicSuite2D::Contains(const AudioClipPtr& clip) const {
    // A track without an intro would otherwise match a null clip.
    if (!clip) return false;
    return std::ranges::any_of(AdaptiveBanks(), [&](const Bank* bank) { return bank->Contains(clip); }) ||
           std::ranges::any_of(tracks, [&](const Track& track) { return track.intro == clip || track.loop == clip; });
}

} // namespace Wexmoral::TwoD
