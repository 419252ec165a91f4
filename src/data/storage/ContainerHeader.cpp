/*
 * Encodes and decodes the clear prefix of a save container. The two public functions mirror each
 * other field by field, so a layout change must be made in both. Parsing checks the remaining
 * length before each variable field and returns views, so the source bytes must outlive the
 * header.
 */
#include "data/storage/ContainerHeader.h"

#include "data/storage/Crypto.h"
#include "data/storage/SaveError.h"

namespace tldata {

namespace {

// Low byte first on any host: 600000 (0x000927C0) goes out as C0 27 09 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

ContainerHeader ParseContainerHeader(std::string_view bytes) {
    // magic 4, version 1, kdf 1, iterations 4, salt size 1
    if (bytes.size() < 11 || bytes.substr(0, 4) != kContainerMagic) throw SaveError("not a save container");
    if (static_cast<uint8_t>(bytes[4]) != kContainerVersion) throw SaveError("unknown save container version");
    if (static_cast<uint8_t>(bytes[5]) != kKdfPbkdf2Sha256) throw SaveError("unknown key derivation");
    ContainerHeader h;
    // The inner cast to uint8_t stops a byte of 0x80 or more from sign-extending over the higher
    // bits.
    for (int i = 0; i < 4; ++i)
        h.iterations |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[6 + i])) << (8 * i);
    if (h.iterations == 0 || h.iterations > kContainerMaxIterations) throw SaveError("bad key derivation cost");
    size_t pos = 10;
    const size_t saltSize = static_cast<uint8_t>(bytes[pos++]);
    // The extra 1 is for the nonce size byte, read right after the salt.
    if (saltSize != kContainerSaltSize || bytes.size() < pos + saltSize + 1) throw SaveError("bad salt");
    h.salt = bytes.substr(pos, saltSize);
    pos += saltSize;
    const size_t nonceSize = static_cast<uint8_t>(bytes[pos++]);
    if (nonceSize != crypto::kGcmNonceSize || bytes.size() < pos + nonceSize + crypto::kGcmTagSize)
        throw SaveError("bad nonce");
    h.nonce = bytes.substr(pos, nonceSize);
    pos += nonceSize;
    // 11 + 16 + 1 + 12 = 40, the offset where the cipher text starts.
    h.size = pos;
    return h;
}

void AppendContainerHeader(std::string& out, uint32_t iterations, std::string_view salt,
                           std::string_view nonce) {
    out += kContainerMagic;
    out += static_cast<char>(kContainerVersion);
    out += static_cast<char>(kKdfPbkdf2Sha256);
    putU32(out, iterations);
    out += static_cast<char>(salt.size());
    out += salt;
    out += static_cast<char>(nonce.size());
    out += nonce;
}

}  // namespace tldata
