#pragma once
// Our save container: tagged text values in one password-protected file.
//
// File layout: the header (ContainerHeader.h), then the AES-256-GCM cipher
// text of the payload and its 16-byte tag; the header is authenticated
// together with the cipher text. Payload: varint count, then per value a
// varint-length tag and a varint-length text. An unknown version, any changed
// byte, another password or a truncated file fails to open.
//
// Paths and their options are in ContainerPath.h; reading and crash-safe
// writing of the files in SaveFile.h.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/storage/ContainerHeader.h"
#include "data/storage/SaveError.h"

namespace tldata {

using TagValues = std::map<std::string, std::string>;

class SaveContainer {
  public:
    // Whether a file exists at the path's file (readable or not).
    static bool Exists(const std::string& containerPath);

    // The encoded container; `iterations` and `salt` fix the key (see KeyFor).
    static std::string Encode(const TagValues& values, std::string_view password, uint32_t iterations,
                              std::string_view salt);
    // Throws SaveError when the bytes are not a container this password opens.
    static TagValues Decode(std::string_view bytes, std::string_view password);

    // The payload alone (what the cipher text holds), for readers that must
    // be checked without a key; throws SaveError.
    static TagValues DecodePayload(std::string_view plain);
    static std::string EncodePayload(const TagValues& values);

    // Largest file a reader accepts; ours are a few hundred bytes.
    static constexpr size_t kMaxFileSize = 4u << 20;
    static constexpr uint32_t kMaxIterations = kContainerMaxIterations;

    // Time the key derivations of this process took, for the start-up report.
    static double kdfSecondsTotal();
    static int kdfCount();
};

}  // namespace tldata
