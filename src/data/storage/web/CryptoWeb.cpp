// The browser build's cipher steps, over the audited noble libraries (AES-GCM, AES-ECB and
// PBKDF2-HMAC-SHA256 in plain JavaScript), which the page loads into globalThis.tlCrypto
// before the game starts. They are synchronous, unlike the browser's own Web Crypto, so saving
// stays the same one-step call it is on the desktop; the bytes are the same as OpenSSL's, so a
// save moves between the two builds. A save key derived ahead on one of the game's threads is
// the exception: that thread may wait, so it asks the page's key worker, which runs the
// browser's own PBKDF2 (web/key-worker.js), and the main thread stays free.
#include <emscripten.h>
#include <emscripten/em_asm.h>
#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten/threading.h>
#endif

#include <cstdint>
#include <string>

#include "data/storage/Crypto.h"

namespace {

// Each returns the length written to `out` (at most the input's length plus 16), or -1 when
// the library refused (wrong tag, bad padding) or is not loaded. The library lives in the page's
// main thread (a worker has no copy), so calls from the game's other threads (a save key
// derived ahead) run there; the memory they read and write is shared.
int jsGcm(int seal, const char* key, const char* nonce, const char* aad, int aadLen, const char* src, int srcLen,
          char* out) {
    return MAIN_THREAD_EM_ASM_INT(
        {
            try {
                const g = globalThis.tlCrypto.gcm(HEAPU8.slice($1, $1 + 32), HEAPU8.slice($2, $2 + 12),
                                                  HEAPU8.slice($3, $3 + $4));
                const input = HEAPU8.slice($5, $5 + $6);
                const r = $0 ? g.encrypt(input) : g.decrypt(input);
                HEAPU8.set(r, $7);
                return r.length;
            } catch (e) {
                return -1;
            }
        },
        seal, key, nonce, aad, aadLen, src, srcLen, out);
}

int jsEcb(int encrypt, const char* key, int keyLen, const char* src, int srcLen, char* out) {
    return MAIN_THREAD_EM_ASM_INT(
        {
            try {
                const c = globalThis.tlCrypto.ecb(HEAPU8.slice($1, $1 + $2));
                const input = HEAPU8.slice($3, $3 + $4);
                const r = $0 ? c.encrypt(input) : c.decrypt(input);
                HEAPU8.set(r, $5);
                return r.length;
            } catch (e) {
                return -1;
            }
        },
        encrypt, key, keyLen, src, srcLen, out);
}

#ifdef __EMSCRIPTEN_PTHREADS__
// On a thread of the game's own (never the main one, which must not wait). The request goes to
// the key worker on a broadcast channel; the worker holds the game's memory, where it writes
// the key and then the outcome into `state`: 1 taken, 2 done, 3 failed. A worker that has not
// taken it within a second is not there (a page without one, a browser without Web Crypto);
// the thread then marks it -1 so a late worker leaves it, and the caller derives the key
// another way.
int keyWorkerPbkdf2(const char* pw, int pwLen, const char* salt, int saltLen, int iterations, char* out,
                    int outLen) {
    alignas(4) int32_t state = 0;
    return EM_ASM_INT(
        {
            if (typeof BroadcastChannel == 'undefined') return -1;
            const at = $7 >> 2;
            self.tlKeyChannel = self.tlKeyChannel || new BroadcastChannel('turbolanes-save-key');
            self.tlKeyChannel.postMessage({
                password : HEAPU8.slice($0, $0 + $1), salt : HEAPU8.slice($2, $2 + $3), iterations : $4, out : $5,
                length : $6, state : $7
            });
            if (Atomics.wait(HEAP32, at, 0, 1000) == 'timed-out' && Atomics.compareExchange(HEAP32, at, 0, -1) == 0)
                return -1;
            while (Atomics.load(HEAP32, at) == 1) Atomics.wait(HEAP32, at, 1);
            return Atomics.load(HEAP32, at) == 2 ? $6 : -1;
        },
        pw, pwLen, salt, saltLen, iterations, out, outLen, &state);
}
#endif

int jsPbkdf2(const char* pw, int pwLen, const char* salt, int saltLen, int iterations, char* out, int outLen) {
#ifdef __EMSCRIPTEN_PTHREADS__
    if (!emscripten_is_main_runtime_thread()) {
        const int n = keyWorkerPbkdf2(pw, pwLen, salt, saltLen, iterations, out, outLen);
        if (n == outLen) return n;
    }
#endif
    return MAIN_THREAD_EM_ASM_INT(
        {
            try {
                const c = globalThis.tlCrypto;
                const k = c.pbkdf2(c.sha256, HEAPU8.slice($0, $0 + $1), HEAPU8.slice($2, $2 + $3), {c : $4, dkLen : $6});
                HEAPU8.set(k, $5);
                return k.length;
            } catch (e) {
                return -1;
            }
        },
        pw, pwLen, salt, saltLen, iterations, out, outLen);
}

int jsRandom(char* out, int len) {
    return MAIN_THREAD_EM_ASM_INT(
        {
            try {
                // getRandomValues fills at most 64 KiB per call, and no shared memory: copy out.
                for (let at = 0; at < $1; at += 65536) {
                    const part = new Uint8Array(Math.min($1 - at, 65536));
                    globalThis.crypto.getRandomValues(part);
                    HEAPU8.set(part, $0 + at);
                }
                return $1;
            } catch (e) {
                return -1;
            }
        },
        out, len);
}

int intSize(std::string_view s) {
    if (s.size() > static_cast<size_t>(INT32_MAX / 2)) throw tldata::crypto::CryptoError("data too large");
    return static_cast<int>(s.size());
}

}  // namespace

namespace tldata::crypto {

std::string OsRandomBytes(size_t count) {
    std::string out(count, '\0');
    if (count > 0 && jsRandom(out.data(), intSize(out)) != static_cast<int>(count))
        throw CryptoError("the browser's random source failed");
    return out;
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations,
                         size_t keyLength) {
    if (iterations == 0 || iterations > static_cast<uint32_t>(INT32_MAX)) throw CryptoError("bad iteration count");
    std::string key(keyLength, '\0');
    if (jsPbkdf2(password.data(), intSize(password), salt.data(), intSize(salt), static_cast<int>(iterations),
                     key.data(), intSize(key)) != static_cast<int>(keyLength))
        throw CryptoError("key derivation failed");
    return key;
}

std::string AesGcmSeal(std::string_view key, std::string_view nonce, std::string_view aad, std::string_view plain) {
    if (key.size() != kGcmKeySize || nonce.size() != kGcmNonceSize) throw CryptoError("bad key or nonce size");
    std::string out(plain.size() + kGcmTagSize, '\0');
    const int n = jsGcm(1, key.data(), nonce.data(), aad.data(), intSize(aad), plain.data(), intSize(plain),
                            out.data());
    if (n != static_cast<int>(out.size())) throw CryptoError("encryption failed");
    return out;
}

std::optional<std::string> AesGcmOpen(std::string_view key, std::string_view nonce, std::string_view aad,
                                      std::string_view sealed) {
    if (key.size() != kGcmKeySize || nonce.size() != kGcmNonceSize || sealed.size() < kGcmTagSize)
        return std::nullopt;
    std::string out(sealed.size(), '\0');
    const int n = jsGcm(0, key.data(), nonce.data(), aad.data(), intSize(aad), sealed.data(), intSize(sealed),
                            out.data());
    if (n < 0) {
        Wipe(out);
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(n));
    return out;
}

namespace {
std::string ecb(std::string_view key, std::string_view in, bool encrypt) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw CryptoError("an AES key must be 16, 24 or 32 bytes");
    std::string out(in.size() + 16, '\0');
    const int n = jsEcb(encrypt ? 1 : 0, key.data(), intSize(key), in.data(), intSize(in), out.data());
    if (n < 0) throw CryptoError(encrypt ? "encryption failed" : "the text does not decrypt with this key");
    out.resize(static_cast<size_t>(n));
    return out;
}
}  // namespace

std::string AesEcbEncrypt(std::string_view key, std::string_view plain) { return ecb(key, plain, true); }

std::string AesEcbDecrypt(std::string_view key, std::string_view cipher) {
    if (cipher.empty() || cipher.size() % 16 != 0) throw CryptoError("the text is not whole cipher blocks");
    return ecb(key, cipher, false);
}

// The library keeps nothing per thread.
void ReleaseThreadState() {}

void Wipe(std::string& secret) {
    // Volatile stores, so the compiler cannot drop them as dead.
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

}  // namespace tldata::crypto
