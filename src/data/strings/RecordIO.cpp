#include "data/strings/RecordIO.h"

#include <cstring>

#include "data/serial/TextCodec.h"

namespace tldata {

int32_t RecordReader::ReadInt32() {
    if (m_bytes.size() - m_pos < 4) throw RecordError("record file ends inside a number");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += 4;
    return static_cast<int32_t>(v);
}

std::string RecordReader::ReadString() {
    // A length is a non-negative int32: at most five groups, the fifth holding
    // only the top three bits.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (m_pos >= m_bytes.size()) throw RecordError("record file ends inside a text length");
        const auto b = static_cast<uint8_t>(m_bytes[m_pos++]);
        if (shift == 28 && (b & 0xF8) != 0) throw RecordError("text length out of range");
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > m_bytes.size() - m_pos) throw RecordError("text runs past the end of the record file");
    const std::string_view raw = m_bytes.substr(m_pos, length);
    m_pos += length;
    return SanitizeUtf8(raw);
}

void RecordWriter::append(const void* data, size_t size) {
    size_t capacity = m_buffer.size();
    while (m_length + size > capacity) capacity *= 2;
    if (capacity != m_buffer.size()) m_buffer.resize(capacity, '\0');
    std::memcpy(m_buffer.data() + m_length, data, size);
    m_length += size;
}

void RecordWriter::WriteInt32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    append(bytes, 4);
}

void RecordWriter::WriteString(std::string_view text) {
    // Cleaning comes first because it can change the byte count that the prefix must state.
    const std::string utf8 = SanitizeUtf8(text);
    if (utf8.size() > 0x7FFFFFFF) throw RecordError("text too long for a record file");
    auto length = static_cast<uint32_t>(utf8.size());
    unsigned char prefix[5];
    size_t n = 0;
    while (length >= 0x80) {
        prefix[n++] = static_cast<unsigned char>(length | 0x80);
        length >>= 7;
    }
    prefix[n++] = static_cast<unsigned char>(length);
    append(prefix, n);
    append(utf8.data(), utf8.size());
}

}  // namespace tldata
