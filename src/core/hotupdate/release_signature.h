#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Wexmoral::HotUpdate {

/// The Ed25519 key that releases are signed under. A manifest counts only with a detached signature of its exact
/// bytes, so that nothing from a server runs on the word of the server alone.
class ReleaseKey {
public:
    static constexpr std::size_t SignatureBytes = 64;

    /// From 64 hexadecimal digits; nothing for anything else.
    static std::optional<ReleaseKey> FromHex(std::string_view hex);

    /// `signature` is the 64 raw bytes of the detached signature.
    bool Verifies(std::string_view manifestText, std::string_view signature) const;

private:
    std::array<unsigned char, 32> key{};
};

} // namespace Wexmoral::HotUpdate
