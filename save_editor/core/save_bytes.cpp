/*
 * Implements bounds-checked access to a file image in memory. Typed reads go through ReadRaw,
 * which shortens a request to the bytes that exist; typed writes go through WriteBytes, which
 * refuses a range that is not wholly inside. Refused changes leave the bytes as they were and
 * record a failure that stays for the object's lifetime, so a caller can run many writes and check
 * Failed() once at the end.
 */
#include "save_editor/core/save_bytes.hpp"

#include <bit>
#include <cstring>

namespace tw {

namespace {
constexpr FilePos kWindowBytes = 100;

std::string PositionText(FilePos pos, FilePos n) {
    return std::to_string(n) + " bytes at offset " + std::to_string(pos);
}
}  // namespace

std::size_t WindowCutLength(std::string_view bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x00 || byte == 0x1A) {
            return i;
        }
        // A high byte before 0x00 is half a character, so it is dropped too: 41 B0 00 gives 1. At
        // the end of the view it has no successor to test and stays: 41 B0 gives 2.
        if (byte >= 0x80 && i + 1 < size && bytes[i + 1] == '\0') {
            return i;
        }
    }
    return size;
}

std::size_t FindText(std::string_view text, std::string_view marker) {
    if (marker.empty() || marker.size() > text.size()) {
        return 0;
    }
    // The size check above keeps this unsigned subtraction from wrapping.
    const std::size_t last = text.size() - marker.size();
    std::size_t i = 0;
    while (i <= last) {
        if (text[i] == marker[0] &&
            std::memcmp(text.data() + i, marker.data(), marker.size()) == 0) {
            return i + 1;
        }
        // For the text B0 41 42 and the marker "AB", the step goes from 0 to 2, past the match at
        // 1, which begins inside a two-byte character. The result is 0.
        i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
    }
    return 0;
}

bool SaveBytes::Inside(FilePos pos, FilePos n) const {
    // Comparing n with the remaining size avoids computing pos + n, which could overflow. A length
    // of 0 at pos == Size() passes, which is what lets InsertBytes append.
    return pos >= 0 && n >= 0 && pos <= Size() && n <= Size() - pos;
}

std::string_view SaveBytes::ReadRaw(FilePos pos, FilePos n) const {
    if (pos < 0 || n <= 0 || pos >= Size()) {
        return {};
    }
    const FilePos available = Size() - pos;
    // The view points into m_bytes, so do not keep it across an insertion, deletion or other
    // change of the bytes.
    return std::string_view(m_bytes).substr(
        static_cast<std::size_t>(pos), static_cast<std::size_t>(n < available ? n : available));
}

std::int32_t SaveBytes::ReadI32(FilePos pos) const {
    // Zero-filled so that a read cut off by the file's end keeps its low bytes: if only 34 12
    // remain, the value is 0x1234, or 4660.
    unsigned char raw[4] = {};
    const std::string_view bytes = ReadRaw(pos, 4);
    // A read past the end gives an empty view, whose data may be null.
    if (!bytes.empty()) {
        std::memcpy(raw, bytes.data(), bytes.size());
    }
    const std::uint32_t value =
        static_cast<std::uint32_t>(raw[0]) | static_cast<std::uint32_t>(raw[1]) << 8 |
        static_cast<std::uint32_t>(raw[2]) << 16 | static_cast<std::uint32_t>(raw[3]) << 24;
    return static_cast<std::int32_t>(value);
}

std::uint8_t SaveBytes::ReadU8(FilePos pos) const {
    const std::string_view bytes = ReadRaw(pos, 1);
    return bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
}

float SaveBytes::ReadF32(FilePos pos) const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadI32(pos)));
}

std::string_view SaveBytes::ReadText(FilePos pos, FilePos n) const {
    const std::string_view bytes = ReadRaw(pos, n);
    return bytes.substr(0, WindowCutLength(bytes));
}

std::string_view SaveBytes::ReadWindow(FilePos pos) const {
    return ReadText(pos, kWindowBytes);
}

bool SaveBytes::WriteBytes(FilePos pos, std::string_view bytes) {
    const auto n = static_cast<FilePos>(bytes.size());
    if (!Inside(pos, n)) {
        Fail("write of " + PositionText(pos, n) + " lies outside the file (" +
             std::to_string(Size()) + " bytes)");
        return false;
    }
    // Replaces exactly as many bytes as it writes, so the size and all later positions stay the
    // same.
    m_bytes.replace(static_cast<std::size_t>(pos), bytes.size(), bytes);
    return true;
}

bool SaveBytes::WriteI32(FilePos pos, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char raw[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                         static_cast<char>((bits >> 16) & 0xFF),
                         static_cast<char>((bits >> 24) & 0xFF)};
    return WriteBytes(pos, std::string_view(raw, 4));
}

bool SaveBytes::WriteU8(FilePos pos, std::uint8_t value) {
    const char raw = static_cast<char>(value);
    return WriteBytes(pos, std::string_view(&raw, 1));
}

bool SaveBytes::WriteF32(FilePos pos, float value) {
    return WriteI32(pos, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

bool SaveBytes::InsertBytes(FilePos pos, std::string_view bytes) {
    if (!Inside(pos, 0)) {
        Fail("insertion at offset " + std::to_string(pos) + " lies outside the file (" +
             std::to_string(Size()) + " bytes)");
        return false;
    }
    m_bytes.insert(static_cast<std::size_t>(pos), bytes);
    return true;
}

bool SaveBytes::DeleteBytes(FilePos pos, FilePos n) {
    if (!Inside(pos, n)) {
        Fail("deletion of " + PositionText(pos, n) + " lies outside the file (" +
             std::to_string(Size()) + " bytes)");
        return false;
    }
    m_bytes.erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(n));
    return true;
}

void SaveBytes::Fail(std::string text) {
    // Later failures are often consequences of the first, so that one is kept. The text must not
    // be empty, because Failed() only tests for a non-empty text.
    if (m_failure.empty()) {
        m_failure = std::move(text);
    }
}

}  // namespace tw
