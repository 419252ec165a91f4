#pragma once
// The record reader and writer of the string table's record file:
// little-endian int32 values and texts written as a 7-bit varint byte length
// (least significant group first) followed by that many bytes of UTF-8.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tldata {

class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RecordReader {
  public:
    explicit RecordReader(std::string_view bytes) : m_bytes(bytes) {}
    int32_t ReadInt32();
    // Invalid UTF-8 comes back with U+FFFD in its place.
    std::string ReadString();
    size_t position() const { return m_pos; }

  private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

class RecordWriter {
  public:
    static constexpr size_t kInitialCapacity = 256;

    void WriteInt32(int32_t value);
    void WriteString(std::string_view text);
    // The whole working buffer, spare zero bytes included: that is what a
    // record file holds.
    std::string buffer() const { return std::string(m_buffer.begin(), m_buffer.end()); }
    size_t length() const { return m_length; }

  private:
    void append(const void* data, size_t size);

    std::vector<char> m_buffer = std::vector<char>(kInitialCapacity, '\0');
    size_t m_length = 0;
};

}  // namespace tldata
