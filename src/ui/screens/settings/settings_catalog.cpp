/*
 * Steps through the fixed choices of a setting and turns stored values into the text that the rows
 * show.
 */
#include "ui/screens/settings/settings_catalog.h"

#include "engine/math/scalar.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {

int ChoiceSetting::Next() const {
    auto choice = std::find(choices.begin(), choices.end(), read());
    // A stored value that isn't among the choices falls through to the first one, as does the last
    // choice: 60 gives 90, Automatic gives 30, and so does 75.
    if (choice != choices.end()) ++choice;
    return choice != choices.end() ? *choice : choices.front();
}

std::string SettingsCatalog::DescribeQuality(int quality) {
    return GameLocalization::Get(quality == 0 ? "settings.low" : quality == 1 ? "settings.medium" : "settings.high");
}

std::string SettingsCatalog::DescribeFrameRate(int limit) {
    if (limit == Core::FrameRateSettings::Automatic) return GameLocalization::Get("settings.unlimited");
    return std::to_string(limit);
}

std::string SettingsCatalog::DescribeVolume(float volume) {
    // Rounds instead of cutting off: 0.376 becomes 37.6 and shows as "38%".
    return std::to_string(RoundToInt(volume * 100)) + "%";
}

} // namespace Wexmoral::UI
