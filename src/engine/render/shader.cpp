/*
 * Turns shader source text into `Shader` records and hands them out by name. Parsing walks the
 * source line by line: directives fill in the record, `uniform` lines become properties with their
 * defaults, and the remaining lines pass into the body. Names that a directive mentions are
 * resolved only once the whole source, includes and all, has been read, as they may be declared
 * further down. Lookup goes through two entries of the content's cache: a map from declared names
 * to raw sources, and the shader parsed from one of them when it is asked for. Faults are thrown
 * as ContentError.
 */
#include "engine/render/shader.h"

#include <charconv>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/content/content.h"

namespace Wexmoral {
namespace {

// `SourcesByName` looks for this at the very start of a file, while the parser takes it on any
// line, so a shader that is to be found by name must open with it.
constexpr std::string_view NameDirective = "#pragma name ";
// The outermost source has depth 0, so eight nested includes pass and a ninth fails. Without a
// limit, a file that includes itself would recurse until the stack ran out.
constexpr int MaxIncludeDepth = 8;

// It goes through the same parser as the content's shaders, so it must keep to their form. It
// includes nothing, as an include would need the content.
constexpr std::string_view DefaultSource = R"(#pragma name Default
#pragma bounded
uniform vec4 _Color = vec4(1.0);
vec4 Shade() { return MainTexture(vUv) * vColor * _Color; }
)";

constexpr std::pair<std::string_view, Blend> BlendNames[] = {
    {"alpha", Blend::Alpha},   {"additive", Blend::Additive}, {"premultiplied", Blend::Premultiplied},
    {"opaque", Blend::Opaque}, {"mix", Blend::Mix},
};

constexpr std::pair<std::string_view, Shader::Type> TypeNames[] = {
    {"float", Shader::Type::Float}, {"int", Shader::Type::Int},   {"vec2", Shader::Type::Vec2},
    {"vec3", Shader::Type::Vec3},   {"vec4", Shader::Type::Vec4}, {"sampler2D", Shader::Type::Texture},
};

/// Removes and returns the text before the first of the delimiters, dropping that delimiter too.
std::string_view TakeUntil(std::string_view& text, std::string_view delimiters) {
    // Without a delimiter, `find_first_of` gives npos, so all of the text is taken, and the `min`
    // below keeps the removal from running past its end.
    const std::string_view taken = text.substr(0, text.find_first_of(delimiters));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

// On a mismatch the text stays as it was, so that a chain of tests can try one prefix after
// another on the same text.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

class Parser {
public:
    Shader shader;

    // Includes recurse into the same parser, so their properties, constants and directives land in
    // the one shader. What is kept for `CheckSpecialised` is copied into strings, since the text
    // of an include need not outlive its call.
    void ReadSource(std::string_view source, int depth) {
        if (depth > MaxIncludeDepth) Fail("its includes go round in a circle");
        while (!source.empty()) {
            const std::string_view line = TakeUntil(source, "\n");
            std::string_view rest = Trim(line);
            if (TakePrefix(rest, NameDirective)) {
                shader.name = rest;
            } else if (TakePrefix(rest, "#pragma blend ")) {
                shader.blend = LookUp(BlendNames, rest);
            } else if (TakePrefix(rest, "#pragma specialise ")) {
                while (!IsBlank(rest)) {
                    const std::string_view word = Trim(TakeUntil(rest, " "));
                    if (!word.empty()) specialisedNames.emplace_back(word);
                }
            } else if (rest == "#pragma bounded") {
                shader.bounded = true;
            } else if (TakePrefix(rest, "#pragma reach ")) {
                // "#pragma reach 0.04" or "#pragma reach Width Growth _Amount": Width, and Growth more for each unit
                // of _Amount. Each is a number or one of the shader's constants, which may come later in it.
                reachWord = Trim(TakeUntil(rest, " "));
                if (!IsBlank(rest)) {
                    growthWord = Trim(TakeUntil(rest, " "));
                    reachGrowsWith = Trim(rest);
                }
            } else if (TakePrefix(rest, "#include \"")) {
                ReadSource(Content::Get().Read("shaders/" + std::string(TakeUntil(rest, "\""))), depth + 1);
            } else if (TakePrefix(rest, "uniform ")) {
                // A declaration must stand on one line with its semicolon; whatever follows that
                // is dropped from the body.
                ReadUniform(TakeUntil(rest, ";"));
            } else {
                // Tested on the untrimmed line, so an indented `const` inside a function is not
                // taken for a shared one. The line goes into the body either way.
                if (line.starts_with("const ")) ReadConstant(line);
                shader.body += line;
            }
            // A directive leaves an empty line behind, so up to the first include the body's line
            // numbers match the source's.
            shader.body += '\n';
        }
    }

    /// Once the whole source is read: each name that it specialises or grows a reach with must be a float property's,
    /// and each constant that its reach names must be declared.
    void CheckSpecialised() {
        if (!reachWord.empty()) shader.reach = ReadDistance(reachWord);
        if (!growthWord.empty()) shader.reachGrowth = ReadDistance(growthWord);
        // `ShaderUses` holds a set of ways as bits of one unsigned number, sized by this limit.
        if (specialisedNames.size() > Shader::MostSpecialised) Fail("it specialises too many properties");
        if (!reachGrowsWith.empty()) {
            const auto found = std::ranges::find(shader.properties, reachGrowsWith, &Shader::Property::name);
            if (found == shader.properties.end() || found->type != Shader::Type::Float)
                Fail("'" + reachGrowsWith + "' is no float property for a reach to grow with");
            shader.reachGrowsWith = found->id;
        }
        for (const std::string& name : specialisedNames) {
            const auto found = std::ranges::find(shader.properties, name, &Shader::Property::name);
            if (found == shader.properties.end() || found->type != Shader::Type::Float || found->arraySize != 0) {
                Fail("'" + name + "' is no float property to specialise");
            }
            // The order of the names in the source decides each property's index here, which is
            // also its bit in the `zeros` of `ShaderUses`.
            shader.specialised.push_back(found->id);
        }
    }

private:
    std::vector<std::string> specialisedNames;
    std::string reachWord, growthWord, reachGrowsWith;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw ContentError("The shader '" + shader.name + "' is faulty: " + reason + ".");
    }

    template <class T, std::size_t N>
    T LookUp(const std::pair<std::string_view, T> (&table)[N], std::string_view word) const {
        for (const auto& [name, value] : table) {
            if (name == word) return value;
        }
        Fail("unknown word '" + std::string(word) + "'");
    }

    float ReadNumber(std::string_view text) const {
        text = Trim(text);
        float number = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
        if (error != std::errc{} || end != text.end()) Fail("'" + std::string(text) + "' is not a number");
        return number;
    }

    /// A number, or the name of a constant of the shader's that holds one, of no less than 0.
    float ReadDistance(std::string_view word) const {
        const auto constant = shader.constants.find(word);
        const float distance =
            constant != shader.constants.end() ? static_cast<float>(constant->second[0]) : ReadNumber(word);
        // Written as a negation so that NaN is refused too: `from_chars` reads "nan" and "inf" as
        // numbers.
        if (!(distance >= 0 && std::isfinite(distance))) Fail("a reach is a distance");
        return distance;
    }

    /// "1.5" or "vec3(1.0, 0.5, 0.0)" and nothing more, or nothing. A single number fills every component.
    static std::optional<Shader::Numbers> ReadLiteral(std::string_view text) {
        // Returns nothing rather than failing, because a constant worked out from others is valid
        // in a shader. "vec2(0.69, 0.39)" has 16 characters with the bracket at 4, so the 10 from
        // index 5 are kept: "0.69, 0.39".
        text = Trim(text);
        if (const std::size_t open = text.find('('); open != std::string_view::npos) {
            if (!text.ends_with(')')) return std::nullopt;
            text = text.substr(open + 1, text.size() - open - 2);
        }
        Shader::Numbers numbers{};
        std::size_t count = 0;
        for (; count < numbers.size() && !text.empty(); ++count) {
            const std::string_view word = Trim(TakeUntil(text, ","));
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), numbers[count]);
            if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
        }
        // Text left over means more than four numbers. With two or three, the components not
        // written stay 0, so the example above gives {0.69, 0.39, 0, 0}.
        if (count == 0 || !text.empty()) return std::nullopt;
        if (count == 1) numbers.fill(numbers[0]);
        return numbers;
    }

    /// "const float GlowReach = 0.38;" or "const int CometFalloff = 7;" at the top level: a number that the code
    /// drawing with the shader may share. One worked out from others is the shader's alone.
    void ReadConstant(std::string_view line) {
        TakeUntil(line, " ");
        const std::string_view type = TakeUntil(line, " ");
        constexpr std::string_view Types[] = {"float", "int", "vec2", "vec3", "vec4"};
        if (std::ranges::find(Types, type) == std::end(Types)) return;
        const std::string_view name = Trim(TakeUntil(line, "="));
        const std::string_view value = TakeUntil(line, ";");
        // Anything but a comment after the semicolon, such as a second declaration, makes the line
        // be passed over.
        if (name.empty() || !(IsBlank(line) || Trim(line).starts_with("//"))) return;
        if (const std::optional<Shader::Numbers> numbers = ReadLiteral(value)) shader.constants.emplace(name, *numbers);
    }

    /// "1.5" or "vec3(1.0, 0.5, 0.0)". As in GLSL, a single number fills every component.
    Vec4 ReadDefault(std::string_view text) const {
        // "vec3(1.0, 0.5, 0.0)" is cut to what is between the brackets. The first number fills all
        // four components and the later ones overwrite theirs, giving {1, 0.5, 0, 1}: the fourth
        // repeats the first, where `ReadLiteral` would leave 0.
        if (text.find('(') != std::string_view::npos) TakeUntil(text, "(");
        text = TakeUntil(text, ")");
        std::array<float, 4> numbers;
        numbers.fill(ReadNumber(TakeUntil(text, ",")));
        for (std::size_t i = 1; i < numbers.size() && !text.empty(); ++i) numbers[i] = ReadNumber(TakeUntil(text, ","));
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }

    void ReadUniform(std::string_view text) {
        std::string_view declaration = Trim(TakeUntil(text, "="));
        // Written out before the lines below use the declaration up, and without its default,
        // which is kept in `defaults` instead.
        shader.body += "uniform " + std::string(declaration) + ';';

        const Shader::Type type = LookUp(TypeNames, TakeUntil(declaration, " "));
        const std::string_view name = Trim(TakeUntil(declaration, "["));
        // For "vec4 _Points[8]" the name took the text up to the bracket, leaving "8]", which
        // reads as 8. With no bracket nothing is left, and the size is 0.
        const int arraySize = declaration.empty() ? 0 : RoundToInt(ReadNumber(TakeUntil(declaration, "]")));
        if (arraySize != 0 && type != Shader::Type::Vec4) Fail("only vec4 comes in arrays");

        shader.properties.push_back({std::string(name), PropertyId(name), type, arraySize});
        if (!IsBlank(text)) shader.defaults.SetVector(PropertyId(name), ReadDefault(text));
    }
};

using Sources = std::map<std::string, std::string, std::less<>>;

const Sources& SourcesByName() {
    return *Content::Get().Cached<Sources>("shaders", [] {
        auto sources = std::make_shared<Sources>();
        for (const std::string& path : Content::Get().List("shaders")) {
            const std::string source = Content::Get().Read(path);
            std::string_view rest = source;
            // A file that does not open with its name is left out, though it can still be
            // included. Of two files with the same name, `emplace` keeps the one listed first.
            if (TakePrefix(rest, NameDirective)) sources->emplace(Trim(TakeUntil(rest, "\n")), source);
        }
        return sources;
    });
}

} // namespace

ShaderPtr Shader::Parse(std::string_view source) {
    Parser parser;
    parser.ReadSource(source, 0);
    parser.CheckSpecialised();
    const std::string& body = parser.shader.body;
    // A plain text search over the expanded body: the word in a comment or within a longer name
    // counts as well.
    parser.shader.discards = body.find("discard") != std::string::npos;
    parser.shader.animated = body.find("uTime") != std::string::npos || body.find("uUnscaledTime") != std::string::npos;
    return std::make_shared<Shader>(std::move(parser.shader));
}

ShaderPtr Shader::Find(std::string_view name) {
    const Sources& sources = SourcesByName();
    const auto source = sources.find(name);
    if (source == sources.end()) return nullptr;
    // Parsing waits until here, so a faulty shader throws when it is looked up, not when the names
    // are gathered.
    return Content::Get().Cached<const Shader>(name, [&] { return Parse(source->second); });
}

// Taken from the unparsed sources, in sorted order, so a faulty shader is named too.
std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    for (const auto& [name, source] : SourcesByName()) names.push_back(name);
    return names;
}

ShaderPtr Shader::Default() {
    static const ShaderPtr shader = Parse(DefaultSource);
    return shader;
}

Shader::Numbers Shader::Constant(std::string_view constant) const {
    const auto found = constants.find(constant);
    if (found == constants.end()) {
        throw ContentError("The shader '" + name + "' declares no number '" + std::string(constant) + "'.");
    }
    return found->second;
}

// The main texture counts for every shader, declared or not.
bool Shader::HasProperty(PropertyId id) const {
    return id == MainTextureId || std::ranges::find(properties, id, &Property::id) != properties.end();
}

} // namespace Wexmoral
