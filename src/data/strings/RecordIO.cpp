/*
 * Decodes integers and texts by moving a position through a borrowed byte view, and encodes the
 * same forms into a growing buffer. The fields carry no names or types, so reads must follow the
 * order of the writes.
 */
#include "data/strings/RecordIO.h"

#include <cstring>

#include "data/serial/TextCodec.h"

namespace tldata {

int32_t RecordReader::ReadInt32() {
    // pos_ never passes the end, so this subtraction cannot wrap below zero.
    if (bytes_.size() - pos_ < 4) throw RecordError("record file ends inside a number");
    uint32_t v = 0;
    // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(v);
}

std::string RecordReader::ReadString() {
    // A length is a non-negative int32: at most five groups, the fifth holding
    // only the top three bits.
    uint32_t length = 0;
    // For example AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0;; shift += 7) {
        if (pos_ >= bytes_.size()) throw RecordError("record file ends inside a text length");
        const auto b = static_cast<uint8_t>(bytes_[pos_++]);
        // The mask covers the continuation bit too, so the loop ends at the fifth byte and shift
        // never reaches 35.
        if (shift == 28 && (b & 0xF8) != 0) throw RecordError("text length out of range");
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > bytes_.size() - pos_) throw RecordError("text runs past the end of the record file");
    const std::string_view raw = bytes_.substr(pos_, length);
    pos_ += length;
    return SanitizeUtf8(raw);
}

void RecordWriter::append(const void* data, size_t size) {
    // Doubling from 256: with 250 bytes used, 10 more do not fit and the buffer grows to 512,
    // zero-filled.
    size_t capacity = buffer_.size();
    while (length_ + size > capacity) capacity *= 2;
    if (capacity != buffer_.size()) buffer_.resize(capacity, '\0');
    std::memcpy(buffer_.data() + length_, data, size);
    length_ += size;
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
