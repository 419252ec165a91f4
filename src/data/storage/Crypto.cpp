#include "data/storage/Crypto.h"

// The plain SHA-256 state is what lets the key derivation run without the heap (see
// Pbkdf2Sha256); OpenSSL 3 marks it deprecated but keeps it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace tldata::crypto {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The owner frees the context on every way out, including the throws in the callers.
CipherCtx newCtx() {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw CryptoError("out of memory for a cipher");
    return ctx;
}

const unsigned char* u8(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* u8(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

// libcrypto takes lengths as int. Stopping at half the range leaves room for the padding or tag,
// so sums such as n + tail cannot overflow.
int intSize(std::string_view s) {
    if (s.size() > static_cast<size_t>(INT32_MAX / 2)) throw CryptoError("data too large");
    return static_cast<int>(s.size());
}

const EVP_CIPHER* ecbFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw CryptoError("an AES key must be 16, 24 or 32 bytes");
    }
}

// One path for both directions. Padding is left at libcrypto's default, PKCS#7, so on decrypt the
// final step is where a wrong key or damaged text usually shows up as bad padding.
std::string ecb(std::string_view key, std::string_view in, bool encrypt) {
    const EVP_CIPHER* cipher = ecbFor(key);
    CipherCtx ctx = newCtx();
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, u8(key), nullptr, encrypt ? 1 : 0) != 1)
        throw CryptoError("cipher setup failed");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 bytes
    // become 32.
    std::string out(in.size() + 16, '\0');
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), u8(out), &n, u8(in), intSize(in)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), u8(out) + n, &tail) != 1)
        throw CryptoError(encrypt ? "encryption failed" : "the text does not decrypt with this key");
    // For 20 bytes to encrypt, update yields n = 16 and final yields tail = 16, so the 36-byte
    // buffer shrinks to 32.
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

std::string OsRandomBytes(size_t count) {
    std::string out(count, '\0');
    size_t filled = 0;
    while (filled < count) {
        const ssize_t n = getrandom(out.data() + filled, count - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw CryptoError("the system random source failed");
        }
        filled += static_cast<size_t>(n);
    }
    return out;
}

#ifndef OPENSSL_NO_DEPRECATED_3_0
namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

// HMAC-SHA256 with its two padded keys hashed once. OpenSSL 3.0's own PBKDF2 copies a provider
// digest context for every HMAC, and every copy allocates: four allocations a round, 2.4
// million for one save key. A SHA256_CTX is a plain struct, so a round here copies it by value.
class HmacSha256 {
public:
    explicit HmacSha256(std::string_view key) {
        std::array<unsigned char, SHA256_CBLOCK> block{};
        if (key.size() > block.size())
            SHA256(u8(key), key.size(), block.data());
        else
            std::copy(key.begin(), key.end(), block.begin());
        m_inner = Padded(block, 0x36);
        m_outer = Padded(block, 0x5c);
        OPENSSL_cleanse(block.data(), block.size());
    }
    ~HmacSha256() {
        OPENSSL_cleanse(&m_inner, sizeof m_inner);
        OPENSSL_cleanse(&m_outer, sizeof m_outer);
    }
    HmacSha256(const HmacSha256&) = delete;
    HmacSha256& operator=(const HmacSha256&) = delete;

    // The MAC of `a` followed by `b`.
    void Mac(const unsigned char* a, size_t aSize, const unsigned char* b, size_t bSize, Digest& out) const {
        SHA256_CTX ctx = m_inner;
        SHA256_Update(&ctx, a, aSize);
        SHA256_Update(&ctx, b, bSize);
        SHA256_Final(out.data(), &ctx);
        ctx = m_outer;
        SHA256_Update(&ctx, out.data(), out.size());
        SHA256_Final(out.data(), &ctx);
        OPENSSL_cleanse(&ctx, sizeof ctx);
    }

private:
    static SHA256_CTX Padded(const std::array<unsigned char, SHA256_CBLOCK>& key, unsigned char pad) {
        std::array<unsigned char, SHA256_CBLOCK> padded;
        for (size_t i = 0; i < padded.size(); ++i) padded[i] = key[i] ^ pad;
        SHA256_CTX ctx;
        SHA256_Init(&ctx);
        SHA256_Update(&ctx, padded.data(), padded.size());
        OPENSSL_cleanse(padded.data(), padded.size());
        return ctx;
    }

    SHA256_CTX m_inner, m_outer;
};

// Block `index` (from 1) of the derived key: U1 = MAC(salt || index), Un = MAC(Un-1), their XOR.
void Pbkdf2Block(const HmacSha256& hmac, std::string_view salt, uint32_t iterations, uint32_t index,
                 Digest& block) {
    const unsigned char counter[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                      static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    Digest u;
    hmac.Mac(u8(salt), salt.size(), counter, sizeof counter, u);
    block = u;
    for (uint32_t round = 1; round < iterations; ++round) {
        hmac.Mac(u.data(), u.size(), nullptr, 0, u);
        for (size_t i = 0; i < block.size(); ++i) block[i] ^= u[i];
    }
    OPENSSL_cleanse(u.data(), u.size());
}

}  // namespace

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations,
                         size_t keyLength) {
    if (iterations == 0 || iterations > static_cast<uint32_t>(INT32_MAX))
        throw CryptoError("bad iteration count");
    if (keyLength > static_cast<size_t>(INT32_MAX)) throw CryptoError("key too long");
    const HmacSha256 hmac(password);
    std::string key(keyLength, '\0');
    Digest block;
    for (size_t done = 0, index = 1; done < keyLength; done += block.size(), ++index) {
        Pbkdf2Block(hmac, salt, iterations, static_cast<uint32_t>(index), block);
        std::copy_n(block.begin(), std::min(block.size(), keyLength - done), key.begin() + static_cast<long>(done));
    }
    OPENSSL_cleanse(block.data(), block.size());
    return key;
}
#else
// A libcrypto built without the deprecated digest calls: its own PBKDF2, same bytes.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations,
                         size_t keyLength) {
    if (iterations == 0 || iterations > static_cast<uint32_t>(INT32_MAX))
        throw CryptoError("bad iteration count");
    if (keyLength > static_cast<size_t>(INT32_MAX)) throw CryptoError("key too long");
    std::string key(keyLength, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), intSize(password), u8(salt), intSize(salt),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(keyLength),
                          u8(key)) != 1)
        throw CryptoError("key derivation failed");
    return key;
}
#endif

// The same key and nonce must never seal two different texts, as GCM loses its protection then;
// choosing a fresh nonce is up to the caller.
std::string AesGcmSeal(std::string_view key, std::string_view nonce, std::string_view aad,
                       std::string_view plain) {
    if (key.size() != kGcmKeySize || nonce.size() != kGcmNonceSize)
        throw CryptoError("bad key or nonce size");
    CipherCtx ctx = newCtx();
    std::string out(plain.size() + kGcmTagSize, '\0');
    int n = 0, tail = 0;
    // The order matters: key and nonce, then the aad (a null output marks it as such), then the
    // text. The tag exists only after the final step and goes right behind the cipher text, which
    // is as long as the plain text.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u8(key), u8(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, u8(aad), intSize(aad)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), u8(out), &n, u8(plain), intSize(plain)) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), u8(out) + n, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize),
                            u8(out) + plain.size()) != 1)
        throw CryptoError("encryption failed");
    return out;
}

std::optional<std::string> AesGcmOpen(std::string_view key, std::string_view nonce, std::string_view aad,
                                      std::string_view sealed) {
    // The size check comes first so that the subtraction below cannot wrap around.
    if (key.size() != kGcmKeySize || nonce.size() != kGcmNonceSize || sealed.size() < kGcmTagSize)
        return std::nullopt;
    const std::string_view body = sealed.substr(0, sealed.size() - kGcmTagSize);
    // A copy, because the control call takes a writable pointer.
    std::string tag(sealed.substr(body.size()));
    CipherCtx ctx = newCtx();
    std::string out(body.size() + 16, '\0');
    int n = 0, tail = 0;
    // The tag has to be set before the final step, which does the comparison. By then `out`
    // already holds unverified plain text, so a failure wipes it and returns none of it.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u8(key), u8(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, u8(aad), intSize(aad)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), u8(out), &n, u8(body), intSize(body)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), u8(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), u8(out) + n, &tail) != 1) {
        Wipe(out);
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

std::string AesEcbEncrypt(std::string_view key, std::string_view plain) {
    return ecb(key, plain, true);
}

std::string AesEcbDecrypt(std::string_view key, std::string_view cipher) {
    // Padded output is at least one block long, so an empty text cannot come from AesEcbEncrypt.
    if (cipher.empty() || cipher.size() % 16 != 0) throw CryptoError("the text is not whole cipher blocks");
    return ecb(key, cipher, false);
}

void ReleaseThreadState() { OPENSSL_thread_stop(); }

void Wipe(std::string& secret) {
    // OPENSSL_cleanse is not optimised away as a plain memset before a release could be. It covers
    // size() bytes, so wipe a secret before shortening it.
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

}  // namespace tldata::crypto
