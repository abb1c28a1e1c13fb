/*
 * Plays campaign levels by pressing and lifting one pointer at a fixed spot, and scores the fights
 * as it goes. On each frame Autoplay lets CampaignPlayer read the director's state, count tries
 * and wins, and choose whether the pointer is down; then the driver runs the frame. In a fight the
 * choice is the Gunner's, elsewhere it follows a frame counter. The run ends on time, on a visible
 * result screen, on enough wins or on too many tries, and only then are shortfalls thrown as
 * errors.
 */
#include "campaign/director/campaign_manager.h"
#include "campaign/screens/campaign_runtime_ui.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "commands.h"
#include "engine/scene/world.h"
#include "gunner.h"
#include "hands.h"

namespace Wexmoral::Drive::Commands {
namespace {

using namespace TwoD;

/// In shares of the screen: clear of every button.
constexpr Vec2 FirePoint{0.5f, 0.3f};
/// A prompt takes a press only after a frame with nothing held, so it is offered one this often.
constexpr int TapPeriodFrames = 20;
// While the tutorial holds the game, the pointer is down for 89 frames and up for one, so that a
// hold which did not count is begun afresh.
constexpr int TutorialPeriodFrames = 90;
constexpr int MaxLevels = 1000;
constexpr int MaxTries = 100000;

/// Plays the campaign with one finger, and prints a line for each level.
class CampaignPlayer {
public:
    /// With a positive `mostTries` it gives up on a level that has been lost that many times.
    CampaignPlayer(RandomStream& random, int mostTries) : gunner(random), mostTries(mostTries) {}

    int Wins() const { return wins; }
    bool OutOfTries() const { return outOfTries; }
    std::string LevelName() const { return fmt::format("{}-{}", chapter, level); }

    void Act(const CampaignManager2D& director) {
        ++frame;
        KeepScore(director);
        SetDown(WantsDown(director));
    }

    void Finish() {
        SetDown(false);
        if (tries > 0) Report(false);
    }

private:
    static bool IsFighting(const CampaignManager2D& director) {
        return director.FlowState() == CampaignFlowState::Playing && !director.TournamentSpectating();
    }

    bool WantsDown(const CampaignManager2D& director) {
        if (const GunPlayer2D* gun = director.CurrentPlayer(); gun && IsFighting(director))
            return gunner.HoldsFire(*gun);
        if (director.FlowState() == CampaignFlowState::TutorialHold) return frame % TutorialPeriodFrames != 0;
        return frame % TapPeriodFrames == 0;
    }

    void SetDown(bool value) {
        // The pointer is sent only when its state changes, so a long hold is one press and not one
        // per frame.
        if (std::exchange(down, value) != value) SetPointer(FirePoint * Screen::Size(), down);
    }

    void KeepScore(const CampaignManager2D& director) {
        // The exchange keeps the previous frame's answer, so the code below can tell a fight that
        // begins or ends from one that goes on.
        const bool wasFighting = std::exchange(fighting, IsFighting(director));
        if (fighting && !wasFighting) {
            // The limit is noticed when the next fight begins: with 3 tries allowed, the start of
            // a fourth fight ends the run. Returning before the fields below change keeps the lost
            // level's name and its 3 tries for the final report.
            if (mostTries > 0 && tries == mostTries) {
                outOfTries = true;
                return;
            }
            chapter = director.ActiveCampaignChapter();
            level = director.CurrentLevel();
            ++tries;
        }
        if (fighting) ++fightFrames;
        const GunPlayer2D* gun = director.CurrentPlayer();
        const bool survived = gun && !gun->Health().IsDead();
        // A win is a fight that turned straight into a result with the player alive. Needing
        // wasFighting counts it once, however long the result state lasts.
        if (wasFighting && director.FlowState() == CampaignFlowState::Result && survived) {
            ++wins;
            Report(true);
        }
    }

    void Report(bool won) {
        fmt::print("{{\"chapter\":{},\"level\":{},\"won\":{},\"tries\":{},\"seconds\":{:.1f}}}\n", chapter, level, won,
                   tries, fightFrames * Driver::FrameSeconds);
        // The clearing tells Finish that nothing is left to report. Until a win, both counts add
        // up over all tries of the level, so 90 fight frames print as 1.5 seconds.
        tries = fightFrames = 0;
    }

    Gunner gunner;
    const int mostTries;
    bool outOfTries = false;
    int frame = 0;
    bool down = false;
    bool fighting = false;
    int wins = 0;

    // Of the level in hand.
    int chapter = 0;
    int level = 0;
    int tries = 0;
    int fightFrames = 0;
};

} // namespace

void Autoplay(Driver& driver, Arguments& arguments) {
    int frames = RoundToInt(arguments.Seconds() / Driver::FrameSeconds);
    // Zero stands for no limit, here and for the tries, since a script cannot pass less than 1.
    const int levels = arguments.Remaining() > 0 ? arguments.Integer(1, MaxLevels) : 0;
    const int mostTries = arguments.Remaining() > 0 ? arguments.Integer(1, MaxTries) : 0;
    const Ref<CampaignManager2D> director = World::FindFirst<CampaignManager2D>();
    const Ref<CampaignRuntimeUi2D> ui = World::FindFirst<CampaignRuntimeUi2D>();
    if (!director || !ui) throw CommandError("no campaign is being played");

    CampaignPlayer player(driver.random, mostTries);
    // Checked before each Act, so the director is dereferenced only while its reference still
    // holds.
    const auto isDone = [&] {
        return !director || ui->ResultVisible() || (levels > 0 && player.Wins() == levels) || player.OutOfTries();
    };
    for (; frames > 0 && !isDone(); --frames) {
        player.Act(*director);
        driver.Step();
    }
    player.Finish();
    // Gives the game one frame with the pointer lifted before a failure is thrown.
    driver.Step();
    if (player.OutOfTries())
        throw CommandError(fmt::format("level {} was not won in {} {}", player.LevelName(), mostTries,
                                       mostTries == 1 ? "try" : "tries"));
    if (player.Wins() < levels) throw CommandError(fmt::format("won {} of {} levels", player.Wins(), levels));
}

} // namespace Wexmoral::Drive::Commands
