#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.h"

namespace Wexmoral::Drive {

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The words of one line, taken from the front. Quotes group words, and # starts a comment. Every operation throws
/// CommandError when the line does not have what it asks for.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    std::size_t Remaining() const { return words.size() - next; }

    std::string Word();
    std::string OneOf(std::initializer_list<std::string_view> choices);
    double Number();
    double Seconds();
    double SecondsOr(double fallback) { return Remaining() > 0 ? Seconds() : fallback; }
    int Integer(int min, int max);
    Vec2 Point();

private:
    std::vector<std::string> words;
    std::size_t next = 0;
};

} // namespace Wexmoral::Drive
