#pragma once

namespace Wexmoral::UI {

enum class GameLanguage {
    SimplifiedChinese = 0,
    English = 1,
    TraditionalChinese = 2,
    Portuguese = 3,
    Spanish = 4,
    French = 5,
    German = 6, ///< translated, but not offered
    Japanese = 7,
    Korean = 8,
};

} // namespace Wexmoral::UI
