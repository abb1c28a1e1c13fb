#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral::UI {

/// One dated entry of the release notes. Its lines are catalogue keys, so that every language has its own text.
class ReleaseUpdate {
public:
    ReleaseUpdate(std::string date, std::vector<std::string> localizationKeys)
        : date(std::move(date)), localizationKeys(std::move(localizationKeys)) {}

    /// "2026.11.12"
    const std::string& Date() const { return date; }
    /// In print order; never empty.
    const std::vector<std::string>& LocalizationKeys() const { return localizationKeys; }

private:
    std::string date;
    std::vector<std::string> localizationKeys;
};

namespace ReleaseNotes {

/// How many of the newest entries the update notes print.
constexpr int VisibleReleaseCount = 3;
/// The colour of the date headings, as rich text writes it.
constexpr std::string_view AccentRichTextHex = "14C7E0";
/// A text resource of the packaged content.
constexpr std::string_view CreditsResourcePath = "credits/FlagAudioCredits.txt";

/// Every release, newest first. Built at first use, and never changed.
std::span<const ReleaseUpdate> ReleaseHistory();

/// The newest entries of `history` in the current language, each under its date, and the credits in small print
/// when there are any.
std::string BuildReleaseLog(std::span<const ReleaseUpdate> history, std::optional<std::string_view> credits);
/// Of the game's own history, with the packaged credits.
std::string BuildReleaseLog();

} // namespace ReleaseNotes
} // namespace Wexmoral::UI
