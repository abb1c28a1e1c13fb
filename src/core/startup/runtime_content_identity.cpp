/*
 * Works out which content release is loaded by taking apart the file name of the current catalog.
 * The path and any query are stripped, then the name is cut from its end: commit first, then
 * build, and what remains must be the version. Each piece is checked, and one bad piece gives no
 * identity at all instead of a partial one.
 */
#include "core/startup/runtime_content_identity.h"

#include "core/startup/scene_names.h"
#include "engine/base/strings.h"
#include "engine/content/scene_loader.h"

namespace Wexmoral::Core {
namespace {

constexpr std::string_view Prefix = "catalog_v";
constexpr std::string_view Suffix = ".json";
constexpr std::size_t ShortCommitLength = 8;
constexpr std::size_t MaxCommitLength = 40;

bool ConsistsOf(std::string_view value, std::string_view alphabet) {
    return !value.empty() && value.find_first_not_of(alphabet) == std::string_view::npos;
}

bool IsDigits(std::string_view value) {
    return ConsistsOf(value, "0123456789");
}

bool IsVersion(std::string_view value) {
    const auto dots = std::ranges::count(value, '.');
    return ConsistsOf(value, "0123456789.") && dots >= 1 && dots <= 3 && !value.starts_with('.') &&
           !value.ends_with('.') && value.find("..") == std::string_view::npos;
}

bool IsCommit(std::string_view value) {
    return ConsistsOf(value, "0123456789abcdefABCDEF") && value.size() >= ShortCommitLength &&
           value.size() <= MaxCommitLength;
}

/// Cuts `text` at the last marker and returns what followed it; empty when there is none.
std::string_view TakeAfterLast(std::string_view& text, std::string_view marker) {
    const std::size_t at = text.rfind(marker);
    return at == std::string_view::npos ? "" : std::exchange(text, text.substr(0, at)).substr(at + marker.size());
}

} // namespace

std::optional<RuntimeContentIdentity> RuntimeContentIdentity::TryRead() {
    const Catalog* catalog = SceneLoader::Get().CurrentCatalog();
    if (!catalog || !catalog->sceneBundles.contains(MainMenuSceneName)) return std::nullopt;
    return TryParseCatalogId(catalog->fileName);
}

std::optional<RuntimeContentIdentity> RuntimeContentIdentity::TryParseCatalogId(std::string_view locatorId) {
    // For "x/catalog_v1.2.0-b35-gABCDEF0123.json?r=1" the name becomes
    // "catalog_v1.2.0-b35-gABCDEF0123.json", and the result is version "1.2.0" with commit
    // "abcdef01". Without a slash, npos + 1 wraps to 0 and nothing is removed.
    std::string_view name = locatorId.substr(0, locatorId.find_first_of("?#"));
    name.remove_prefix(name.find_last_of("/\\") + 1);
    if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return std::nullopt;

    std::string_view version = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
    // The order matters, as each call shortens `version` for the next. A missing marker gives an
    // empty piece, which the checks below reject.
    const std::string_view commit = TakeAfterLast(version, "-g");
    const std::string_view build = TakeAfterLast(version, "-b");
    if (!IsVersion(version) || !IsDigits(build) || !IsCommit(commit)) return std::nullopt;

    RuntimeContentIdentity identity{std::string(version), std::string(commit.substr(0, ShortCommitLength))};
    for (char& digit : identity.shortCommit) digit = ToLower(digit);
    return identity;
}

} // namespace Wexmoral::Core
