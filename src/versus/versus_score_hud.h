#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace Wexmoral {
class Canvas;
class Label;
class UiRect;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class VersusScoreSession2D;
class VersusSpawnPoints;

/// Each player's wins, in the corner on that player's side, and how far the group of rounds has come.
class VersusScoreHud final : public Referable {
public:
    VersusScoreHud(Canvas& canvas, const VersusScoreSession2D& scoreSession, const VersusSpawnPoints& spawnPoints);
    /// Takes its labels off the canvas with it.
    ~VersusScoreHud();

    void Refresh();
    void SetProgressVisible(bool visible);

private:
    void RefreshScore(int playerIndex);
    void RefreshProgress();

    const VersusScoreSession2D& session;
    const VersusSpawnPoints& spawns;
    Ref<UiRect> root;
    Ref<Label> progress;
    std::vector<Ref<Label>> scores;
};

} // namespace Wexmoral::TwoD
