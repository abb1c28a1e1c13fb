/*
 * Encodes bytes as Base64 text by having libsodium write into a string sized beforehand.
 */
#include "engine/base/base64.h"

#include <sodium.h>

namespace Wexmoral {

std::string ToBase64(std::string_view bytes) {
    constexpr int Variant = sodium_base64_VARIANT_ORIGINAL;
    // Counts the closing zero too: 3 bytes take 5, empty input 1, so pop_back always has one.
    std::string encoded(sodium_base64_ENCODED_LEN(bytes.size(), Variant), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), Variant);
    encoded.pop_back(); // the terminating zero
    return encoded;
}

} // namespace Wexmoral
