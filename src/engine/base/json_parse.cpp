#include "engine/base/json_parse.h"

namespace Wexmoral {
namespace {

using Json = nlohmann::json;

/// Builds the value from the parser's events as the library's own reader does, with its numbers, and the last of a
/// key given twice, and counts the arrays and objects open as it goes. The library's depth callback would have done
/// the counting, but with a callback its reader searches the open container at the end of every object, which
/// makes a long array of objects quadratic.
class Builder {
public:
    struct Way {
        bool throws = false;           ///< a parse_error for text that is no JSON or nests too deep, not a false return
        bool skipsDeepMembers = false; ///< in an object, a member nested too deep is left out, not the whole refused
    };
    explicit Builder(Way way) : throws(way.throws), skipsDeepMembers(way.skipsDeepMembers) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(std::move(value)); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& key) {
        if (skipping) return true;
        if (open.size() == 1) memberKey = key;
        member = &open.back()->get_ref<Json::object_t&>()[key];
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        if (throws) throw error;
        return false;
    }

    Json root;
    std::vector<std::string> skippedMembers;

private:
    template <class Value>
    bool Add(Value&& value) {
        if (!skipping) Place(Json(std::forward<Value>(value)));
        return true;
    }

    Json& Place(Json value) {
        if (open.empty()) return root = std::move(value);
        if (open.back()->is_array()) return open.back()->get_ref<Json::array_t&>().emplace_back(std::move(value));
        return *member = std::move(value);
    }

    bool Open(Json::value_t type) {
        ++depth;
        if (skipping) return true;
        if (depth <= DeepestJson) {
            open.push_back(&Place(type));
            return true;
        }
        if (skipsDeepMembers && root.is_object()) {
            // What was built of the member goes, and the rest of it is only counted.
            open.resize(1);
            root.erase(memberKey);
            skippedMembers.push_back(memberKey);
            skipping = true;
            return true;
        }
        if (throws) {
            throw Json::parse_error::create(
                101, 0, "arrays and objects nest deeper than " + std::to_string(DeepestJson), nullptr);
        }
        return false;
    }

    bool Close() {
        --depth;
        if (skipping) {
            // Back in the object whose member it skipped.
            skipping = depth > 1;
        } else {
            open.pop_back();
        }
        return true;
    }

    const bool throws;
    const bool skipsDeepMembers;
    std::vector<Json*> open; ///< the arrays and objects being filled, outermost first
    Json* member = nullptr;  ///< where the value of the object's key just read goes
    std::string memberKey;   ///< the key of the outermost object's member being read
    std::size_t depth = 0;   ///< the arrays and objects open, counted also while skipping
    bool skipping = false;
};

Json Parse(std::string_view text, Builder& builder) {
    if (!Json::sax_parse(text, &builder)) return Json::value_t::discarded;
    return std::move(builder.root);
}

} // namespace

nlohmann::json ParseJson(std::string_view text) {
    Builder builder({.throws = true});
    return Parse(text, builder);
}

nlohmann::json ParseJsonOrDiscarded(std::string_view text) {
    Builder builder({});
    return Parse(text, builder);
}

JsonEntries ParseJsonEntriesOrDiscarded(std::string_view text) {
    Builder builder({.skipsDeepMembers = true});
    Json document = Parse(text, builder);
    if (document.is_discarded()) return {std::move(document), {}};
    return {std::move(document), std::move(builder.skippedMembers)};
}

} // namespace Wexmoral
