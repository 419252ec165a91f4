#include "data/serial/ObjectSerializer.h"

#include <cstring>

namespace tldata {

// Low seven bits go first, with the high bit set while more follow: 300 becomes AC 02.
void ByteSink::putVarint(uint64_t v) {
    while (v >= 0x80) {
        putU8(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    putU8(static_cast<uint8_t>(v));
}

void ByteSink::putFixed(const void* data, size_t size) {
    m_bytes.append(static_cast<const char*>(data), size);
}

void ByteSink::putText(std::string_view text) {
    putVarint(text.size());
    m_bytes.append(text);
}

uint8_t ByteSource::getU8() {
    if (m_pos >= m_bytes.size()) throw SerializeError("data ends early");
    return static_cast<uint8_t>(m_bytes[m_pos++]);
}

uint64_t ByteSource::getVarint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        const uint8_t b = getU8();
        // Nine bytes carry 63 bits, so the tenth may add just one.
        if (shift == 63 && b > 1) throw SerializeError("varint too large");
        value |= static_cast<uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return value;
    }
    throw SerializeError("varint too long");
}

void ByteSource::getFixed(void* out, size_t size) {
    if (size > remaining()) throw SerializeError("data ends early");
    std::memcpy(out, m_bytes.data() + m_pos, size);
    m_pos += size;
}

std::string ByteSource::getText() {
    const uint64_t length = getVarint();
    if (length > remaining()) throw SerializeError("text longer than the data");
    std::string text(m_bytes.substr(m_pos, static_cast<size_t>(length)));
    m_pos += static_cast<size_t>(length);
    return text;
}

}  // namespace tldata
