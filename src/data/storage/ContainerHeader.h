#pragma once
// The clear prefix of a save container file (little-endian), authenticated
// together with the cipher text that follows it:
//   "TLSV"  u8 version (1)  u8 kdf (1 = PBKDF2-HMAC-SHA256)  u32 iterations
//   u8 salt size (16) + salt   u8 nonce size (12) + nonce

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tldata {

inline constexpr std::string_view kContainerMagic = "TLSV";
inline constexpr uint8_t kContainerVersion = 1;
inline constexpr uint8_t kKdfPbkdf2Sha256 = 1;
inline constexpr size_t kContainerSaltSize = 16;
// Iteration counts a reader accepts; past the top a hostile file could
// stall the start-up for minutes.
inline constexpr uint32_t kContainerMaxIterations = 20'000'000;

// Views into the bytes it was parsed from.
struct ContainerHeader {
    uint32_t iterations = 0;
    std::string_view salt;
    std::string_view nonce;
    size_t size = 0;  // bytes of header, the authenticated prefix
};

// Throws SaveError for another magic, version or key derivation, a cost out of
// range, a salt or nonce of the wrong size, or bytes too short to hold the tag.
ContainerHeader ParseContainerHeader(std::string_view bytes);
// Appends the header for a file sealed with this cost, salt and nonce.
void AppendContainerHeader(std::string& out, uint32_t iterations, std::string_view salt,
                           std::string_view nonce);

}  // namespace tldata
