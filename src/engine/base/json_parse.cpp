#include "engine/base/json_parse.h"

#include <string>

namespace Wexmoral {
namespace {

nlohmann::json Parse(std::string_view text, bool allowExceptions) {
    using Event = nlohmann::json::parse_event_t;
    // The parser counts the arrays and objects that are open around each one it starts.
    const auto refuseDeep = [](int depth, Event event, const nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= DeepestJson) {
            throw nlohmann::json::parse_error::create(
                101, 0, "arrays and objects nest deeper than " + std::to_string(DeepestJson), nullptr);
        }
        return true;
    };
    return nlohmann::json::parse(text, refuseDeep, allowExceptions);
}

} // namespace

nlohmann::json ParseJson(std::string_view text) {
    return Parse(text, true);
}

nlohmann::json ParseJsonOrDiscarded(std::string_view text) {
    try {
        return Parse(text, false);
    } catch (const nlohmann::json::parse_error&) {
        // Only the depth is refused by a throw here.
        return nlohmann::json::value_t::discarded;
    }
}

} // namespace Wexmoral
