/*
 * Stores and reads 16- and 32-bit integers low byte first, whatever the machine's byte order, in a
 * string that must already be long enough.
 */
#pragma once
// Little-endian whole numbers inside the byte strings of fixed-length records.
#include <cstddef>
#include <string>

namespace krv {

// Bits above the low 16 are dropped: 65537 is stored as 1.
inline void PutLE16(std::string& b, std::size_t at, int v) {
    const auto u = static_cast<unsigned int>(v);
    b[at] = static_cast<char>(u & 0xFF);
    b[at + 1] = static_cast<char>((u >> 8) & 0xFF);
}

inline int GetLE16(const std::string& b, std::size_t at) {
    const auto u = static_cast<unsigned int>(static_cast<unsigned char>(b[at])) |
                   static_cast<unsigned int>(static_cast<unsigned char>(b[at + 1])) << 8;
    // Going through short restores the sign: bytes FF FF give 65535, returned as -1.
    return static_cast<short>(u);
}

inline void PutLE32(std::string& b, std::size_t at, int v) {
    const auto u = static_cast<unsigned int>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline int GetLE32(const std::string& b, std::size_t at) {
    unsigned int u = 0;
    // Without the unsigned char step, bytes from 0x80 up could sign-extend and overwrite the
    // higher bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<unsigned int>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<int>(u);
}

} // namespace krv
