#pragma once
// The few cipher steps the data layer needs, over OpenSSL's libcrypto. Keys
// and plain texts are std::string bytes; nothing here logs or keeps them.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tldata::crypto {

class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Bytes from the operating system's random source (getrandom); throws when it has none.
std::string OsRandomBytes(size_t count);

// PBKDF2-HMAC-SHA256.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations,
                         size_t keyLength);

inline constexpr size_t kGcmKeySize = 32;
inline constexpr size_t kGcmNonceSize = 12;
inline constexpr size_t kGcmTagSize = 16;

// AES-256-GCM: cipher text followed by the 16-byte tag; `aad` is authenticated, not encrypted.
std::string AesGcmSeal(std::string_view key, std::string_view nonce, std::string_view aad,
                       std::string_view plain);
// Nothing when the tag does not match (a changed byte, another key, another aad).
std::optional<std::string> AesGcmOpen(std::string_view key, std::string_view nonce, std::string_view aad,
                                      std::string_view sealed);

// AES in ECB mode with PKCS#7 padding; the key's length (16, 24 or 32 bytes)
// picks AES-128/192/256. Throws CryptoError for another key length, and on
// decrypt for a text that is not whole blocks or whose padding is wrong.
std::string AesEcbEncrypt(std::string_view key, std::string_view plain);
std::string AesEcbDecrypt(std::string_view key, std::string_view cipher);

// Overwrites a secret before its memory goes back to the allocator.
void Wipe(std::string& secret);

// Frees what the crypto library keeps for the calling thread; a worker thread calls it
// before it ends (the library would otherwise hold that state until the process exits).
void ReleaseThreadState();

}  // namespace tldata::crypto
