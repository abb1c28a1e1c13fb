/*
 * Wraps libsodium's Ed25519 check: a key is parsed from hexadecimal text once and then tests
 * detached signatures over a manifest's bytes.
 */
#include "core/hotupdate/release_signature.h"

#include <sodium.h>

namespace Wexmoral::HotUpdate {

std::optional<ReleaseKey> ReleaseKey::FromHex(std::string_view hex) {
    static_assert(sizeof(ReleaseKey::key) == crypto_sign_PUBLICKEYBYTES);
    ReleaseKey parsed;
    std::size_t length = 0;
    const char* end = nullptr;
    // The parser stops at the first character that is not a digit, so the end position is compared
    // too.
    if (hex.size() != 2 * parsed.key.size() ||
        sodium_hex2bin(parsed.key.data(), parsed.key.size(), hex.data(), hex.size(), nullptr, &length, &end) != 0 ||
        length != parsed.key.size() || end != hex.data() + hex.size())
        return std::nullopt;
    return parsed;
}

bool ReleaseKey::Verifies(std::string_view manifestText, std::string_view signature) const {
    static_assert(SignatureBytes == crypto_sign_BYTES);
    // The size comes first because libsodium reads 64 bytes whatever length the view has.
    return signature.size() == SignatureBytes &&
           crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(manifestText.data()), manifestText.size(),
                                       key.data()) == 0;
}

} // namespace Wexmoral::HotUpdate
