#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Wexmoral {

// Numbers as file formats store them, in up to four bytes.

/// The first byte is the lowest.
constexpr std::uint32_t ReadLittleEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

/// The first byte is the highest.
constexpr std::uint32_t ReadBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

inline void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
}

} // namespace Wexmoral
