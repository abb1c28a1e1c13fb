/*
 * Splits a script line into words once, on construction, and then hands them out from the front.
 * Word moves the shared index on and the typed readers are built on it, so a word that fails its
 * check has still been used up. Seconds and Integer narrow what Number has parsed.
 */
#include "arguments.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace Wexmoral::Drive {

Arguments::Arguments(std::string_view line) {
    for (line = Trim(line); !line.empty() && line.front() != '#'; line = Trim(line)) {
        const bool quoted = line.front() == '"';
        // The min turns a missing blank into the line's end, so npos is left only for an open
        // quote. For "a b" in quotes, end is 4, three characters are kept and five are removed.
        const std::size_t end = quoted ? line.find('"', 1) : std::min(line.find_first_of(Whitespace), line.size());
        if (end == std::string_view::npos) throw CommandError("a quote is not closed");
        words.emplace_back(line.substr(quoted, end - quoted));
        line.remove_prefix(end + quoted);
    }
}

std::string Arguments::Word() {
    if (Remaining() == 0) throw CommandError("an argument is missing");
    return words[next++];
}

std::string Arguments::OneOf(std::initializer_list<std::string_view> choices) {
    std::string word = Word();
    if (std::ranges::count(choices, word) == 0) {
        throw CommandError(fmt::format("expected {}, not '{}'", fmt::join(choices, "|"), word));
    }
    return word;
}

double Arguments::Number() {
    const std::string word = Word();
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc{} || end != word.data() + word.size()) throw CommandError("'" + word + "' is not a number");
    return number;
}

double Arguments::Seconds() {
    constexpr double Day = 24 * 60 * 60;
    const double seconds = Number();
    // Written as a negated range so that NaN, which from_chars accepts, is refused too.
    if (!(seconds >= 0 && seconds <= Day)) throw CommandError(fmt::format("expected 0 to {} seconds", Day));
    return seconds;
}

int Arguments::Integer(int min, int max) {
    const double number = Number();
    // The range comes first, so the cast below only sees values that fit an int.
    if (!(number >= min && number <= max) || number != std::trunc(number)) {
        throw CommandError(fmt::format("expected a whole number from {} to {}", min, max));
    }
    return static_cast<int>(number);
}

Vec2 Arguments::Point() {
    return {static_cast<float>(Number()), static_cast<float>(Number())};
}

} // namespace Wexmoral::Drive
