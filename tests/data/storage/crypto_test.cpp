#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "data/DataTestEnv.h"
#include "data/storage/Crypto.h"
#include "data/storage/SaveContainer.h"

using tldata::crypto::Pbkdf2Sha256;

namespace {

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// libcrypto's own derivation, the bytes every save file already written was sealed with.
std::string LibraryPbkdf2(const std::string& password, const std::string& salt, int iterations, size_t length) {
    std::string key(length, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                                     iterations, EVP_sha256(), static_cast<int>(length),
                                     reinterpret_cast<unsigned char*>(key.data()));
    EXPECT_EQ(ok, 1);
    return key;
}

// On the data tests' fixture for its file reading.
class Pbkdf2Test : public DataDirTest {};

}  // namespace

TEST_F(Pbkdf2Test, PublishedVector) {
    EXPECT_EQ(Hex(Pbkdf2Sha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
}

// Passwords around the hash's 64-byte block (a longer one is hashed first), empty and binary
// salts, one round and many, keys that end inside a block or span several.
TEST_F(Pbkdf2Test, SameBytesAsTheLibrary) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t length;
    };
    const std::string binary("\0\xff\x80 x", 5);
    const Case cases[] = {
        {"", "", 1, 32},
        {"vno", std::string(16, 's'), 1000, 32},
        {std::string(63, 'p'), binary, 2, 31},
        {std::string(64, 'p'), "salt", 3, 33},
        {std::string(65, 'p'), "salt", 3, 64},
        {std::string(200, 'q') + binary, std::string(100, 'z'), 17, 100},
        {"secret", "NaCl", 4096, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(Pbkdf2Sha256(c.password, c.salt, static_cast<uint32_t>(c.iterations), c.length)),
                  Hex(LibraryPbkdf2(c.password, c.salt, c.iterations, c.length)))
            << c.password.size() << "-byte password, " << c.iterations << " rounds, " << c.length << " bytes";
    }
    EXPECT_EQ(Pbkdf2Sha256("pw", "salt", 5, 0), "");
    EXPECT_THROW(Pbkdf2Sha256("pw", "salt", 0, 32), tldata::crypto::CryptoError);
}

// A save the game wrote before: its key must still come out the same.
TEST_F(Pbkdf2Test, OpensAStoredSave) {
    const std::string bytes = slurp(std::string(TL_SOURCE_DIR) + "/web/test/desktop-save.bytes");
    ASSERT_FALSE(bytes.empty());
    const tldata::TagValues values = tldata::SaveContainer::Decode(bytes, "secret");
    ASSERT_FALSE(values.empty());
    std::string all;
    for (const auto& [tag, value] : values) all += value;
    EXPECT_NE(all.find("\"gold\":\"1234\""), std::string::npos);
}
