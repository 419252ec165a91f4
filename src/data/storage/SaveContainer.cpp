#include "data/storage/SaveContainer.h"

#include <system_error>

#include "data/env/DataEnv.h"
#include "data/serial/ObjectSerializer.h"
#include "data/storage/ContainerPath.h"
#include "data/storage/Crypto.h"
#include "data/storage/KeyCache.h"

namespace tldata {

bool SaveContainer::Exists(const std::string& containerPath) {
    try {
        std::error_code ec;
        return std::filesystem::exists(ContainerPath::Parse(containerPath).file, ec);
    } catch (const SaveError& e) {
        DataEnv::log(LogLevel::Error, std::string("no save can be found there: ") + e.what());
        return false;
    }
}

std::string SaveContainer::Encode(const TagValues& values, std::string_view password, uint32_t iterations,
                                  std::string_view salt) {
    if (salt.size() != kContainerSaltSize) throw SaveError("bad salt");
    // Both checks come before KeyFor, so a bad argument never costs a slow derivation.
    if (iterations == 0 || iterations > kMaxIterations) throw SaveError("bad key derivation cost");
    // A fresh nonce for every file: GCM must never see one twice under a key.
    const std::string nonce = crypto::OsRandomBytes(crypto::kGcmNonceSize);
    std::string out;
    AppendContainerHeader(out, iterations, salt, nonce);
    std::string plain = EncodePayload(values);
    // The seal sees `out` while it holds just the header, which becomes the authenticated data;
    // the sealed bytes are appended afterwards.
    out += crypto::AesGcmSeal(keycache::KeyFor(password, salt, iterations), nonce, out, plain);
    crypto::Wipe(plain);
    return out;
}

TagValues SaveContainer::Decode(std::string_view bytes, std::string_view password) {
    // The key depends on the salt and cost in the header, so the header is parsed before its bytes
    // can be authenticated.
    const ContainerHeader h = ParseContainerHeader(bytes);
    auto plain = crypto::AesGcmOpen(keycache::KeyFor(password, h.salt, h.iterations), h.nonce,
                                    bytes.substr(0, h.size), bytes.substr(h.size));
    if (!plain) throw SaveError("the save file is damaged or takes another password");
    TagValues values = DecodePayload(*plain);
    crypto::Wipe(*plain);
    return values;
}

std::string SaveContainer::EncodePayload(const TagValues& values) {
    ByteSink sink;
    sink.putVarint(values.size());
    for (const auto& [tag, value] : values) {
        sink.putText(tag);
        sink.putText(value);
    }
    return std::move(sink.bytes());
}

TagValues SaveContainer::DecodePayload(std::string_view bytes) {
    try {
        ByteSource source(bytes);
        const uint64_t count = source.getVarint();
        // A value takes at least two bytes, one for each length, so a count above the bytes left
        // cannot be true.
        if (count > source.remaining()) throw SaveError("more values than the data holds");
        TagValues values;
        for (uint64_t i = 0; i < count; ++i) {
            std::string tag = source.getText();
            std::string value = source.getText();
            // emplace keeps the first value of a tag and reports false for the second, which is
            // refused here rather than dropped.
            if (!values.emplace(std::move(tag), std::move(value)).second)
                throw SaveError("a tag is stored twice");
        }
        if (source.remaining() != 0) throw SaveError("data after the last value");
        return values;
    } catch (const SerializeError& e) {
        throw SaveError(std::string("damaged payload: ") + e.what());
    }
}

double SaveContainer::kdfSecondsTotal() {
    return keycache::KdfSecondsTotal();
}

int SaveContainer::kdfCount() {
    return keycache::KdfCount();
}

}  // namespace tldata
