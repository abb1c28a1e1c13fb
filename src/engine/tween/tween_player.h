#pragma once

#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/tween/tween.h"

namespace Wexmoral {

/// Owns the top-level tweens and advances them, oldest first.
class TweenPlayer : public Service<TweenPlayer> {
public:
    void Update();

private:
    friend class Tween;

    std::vector<std::shared_ptr<Detail::TweenNode>> tweens;
};

} // namespace Wexmoral
