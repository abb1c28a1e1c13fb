#pragma once

#include "engine/ui/graphic.h"

namespace Wexmoral::TwoD {

/// One mark for each round of a group, ten to a line, filled in the graphic's colour for the rounds that were won.
class VersusStandingsWinsGraphic2D final : public Graphic {
public:
    static constexpr int MaxCapacity = 20;

    int Capacity() const { return capacity; }
    int FilledCount() const { return filledCount; }
    void Configure(int markCount, Color identity);
    void SetWins(int wins) { filledCount = Clamp(wins, 0, capacity); }

    void BuildMesh(Mesh& mesh) const override;

private:
    int capacity = 5;
    int filledCount = 0;
};

} // namespace Wexmoral::TwoD
