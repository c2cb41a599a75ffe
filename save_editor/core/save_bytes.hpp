#pragma once
// The bytes of an open game-1 file, held in memory for one read or one write, with the file
// primitives at explicit positions. Every access is bounds-checked: reads outside the file
// give the bytes that exist (missing bytes read as 0), writes outside it are refused and
// recorded as a failure, so a corrupt offset can never write past the file's end.

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// A position in the file (byte offset from its start). Wide enough that offsets computed
// from stored i32 values never overflow.
using FilePos = std::int64_t;

class SaveBytes {
  public:
    SaveBytes() = default;
    explicit SaveBytes(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }
    FilePos Size() const { return static_cast<FilePos>(m_bytes.size()); }

    std::int32_t ReadI32(FilePos pos) const;
    std::uint8_t ReadU8(FilePos pos) const;
    float ReadF32(FilePos pos) const;
    // Up to n bytes at pos (fewer at the end of the file), uncut.
    std::string_view ReadRaw(FilePos pos, FilePos n) const;
    // n bytes at pos cut like a window: before the first 0x00 or 0x1A, or before a byte of
    // 0x80 or more that is directly followed by 0x00.
    std::string_view ReadText(FilePos pos, FilePos n) const;
    // ReadText(pos, 100).
    std::string_view ReadWindow(FilePos pos) const;

    // Writes inside the file; false (and a recorded failure) when any byte would lie outside.
    bool WriteI32(FilePos pos, std::int32_t value);
    bool WriteU8(FilePos pos, std::uint8_t value);
    bool WriteF32(FilePos pos, float value);
    bool WriteBytes(FilePos pos, std::string_view bytes);
    // Grows the file at pos (0 ≤ pos ≤ size), moving everything behind it.
    bool InsertBytes(FilePos pos, std::string_view bytes);
    // Shrinks the file at pos by n bytes (all inside the file), moving everything behind it.
    bool DeleteBytes(FilePos pos, FilePos n);

    // Records a failure of a write; the first one is kept. A file with a failure is never
    // written back.
    void Fail(std::string text);
    bool Failed() const { return !m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

  private:
    bool Inside(FilePos pos, FilePos n) const;

    std::string m_bytes;
    std::string m_failure;
};

// Length of the window cut of `bytes` (see ReadText).
std::size_t WindowCutLength(std::string_view bytes);

// 1-based position of the first occurrence of marker in text, 0 when not found. Candidate
// positions step one byte over a byte below 0x80 and two over a byte of 0x80 or more, so a
// marker is found only where a GBK character starts. Case-sensitive.
std::size_t FindText(std::string_view text, std::string_view marker);

}  // namespace tw
