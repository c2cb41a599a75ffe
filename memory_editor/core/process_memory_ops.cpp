/*
 * Turns raw process memory reads and writes into typed values, byte runs and texts. The fixed-size
 * reads go through ReadExactly and are then assembled from little-endian bytes, while the
 * open-ended ones first ask how far the region reaches. Failures come back as plain return values,
 * so a caller can chain reads without checking each one. No state is kept between calls.
 */
#include "memory_editor/core/process_memory_ops.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace tw {

namespace {

// Terminated texts are read in pieces of this size, so a short text in a large region does not
// copy the whole region.
constexpr std::uint32_t kTextPiece = 4096;

// Gives all N bytes or nothing, so the converters never see a partly filled array.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> ReadExactly(ProcessMemory& memory, ProcessId process,
                                                        Address address) {
    std::array<unsigned char, N> bytes{};
    if (!memory.Read(process, address, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

// Each byte is widened to unsigned 32 bits before its shift; as an int, a top byte of 0x80 or more
// would be shifted into the sign bit. The bytes 78 56 34 12 give 0x12345678.
std::uint32_t LittleEndian32(const std::array<unsigned char, 4>& bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// The inverse of LittleEndian32: each cast keeps the low 8 bits of the shifted value. Callers pass
// negative numbers as unsigned, so -1 becomes four FF bytes.
std::array<unsigned char, 4> LittleEndianBytes(std::uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

// Bytes from the address to the end of its region; nothing when the address is in none.
std::optional<std::uint64_t> LengthToRegionEnd(ProcessMemory& memory, ProcessId process,
                                               Address address) {
    // An end at or below the address counts as no region, which keeps the unsigned subtraction
    // from wrapping to a huge length.
    const std::optional<std::uint64_t> end = memory.RegionEnd(process, address);
    if (!end || *end <= address) {
        return std::nullopt;
    }
    return *end - address;
}

}  // namespace

// The fallback is ignored unless useFallback is set. A plain -1 may be a failed read or a stored
// -1; a caller that must tell them apart needs a fallback the value cannot take.
std::int32_t ReadInt32(ProcessMemory& memory, ProcessId process, Address address,
                       std::int32_t fallback, bool useFallback) {
    const auto bytes = ReadExactly<4>(memory, process, address);
    if (!bytes) {
        return useFallback ? fallback : -1;
    }
    return static_cast<std::int32_t>(LittleEndian32(*bytes));
}

bool WriteInt32(ProcessMemory& memory, ProcessId process, Address address, std::int32_t value) {
    return memory.Write(process, address, LittleEndianBytes(static_cast<std::uint32_t>(value)));
}

float ReadFloat(ProcessMemory& memory, ProcessId process, Address address, float fallback,
                bool useFallback) {
    const auto bytes = ReadExactly<4>(memory, process, address);
    if (!bytes) {
        return useFallback ? fallback : -1.0f;
    }
    // Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0.
    return std::bit_cast<float>(LittleEndian32(*bytes));
}

bool WriteFloat(ProcessMemory& memory, ProcessId process, Address address, float value) {
    return memory.Write(process, address, LittleEndianBytes(std::bit_cast<std::uint32_t>(value)));
}

// Has no useFallback flag: the fallback is given back on failure. A value outside 0..255, such as
// -1, therefore marks a failed read clearly.
std::int32_t ReadByte(ProcessMemory& memory, ProcessId process, Address address,
                      std::int32_t fallback) {
    const auto bytes = ReadExactly<1>(memory, process, address);
    return bytes ? std::int32_t{(*bytes)[0]} : fallback;
}

std::int32_t ReadInt16(ProcessMemory& memory, ProcessId process, Address address,
                       std::int32_t fallback, bool useFallback) {
    const auto bytes = ReadExactly<2>(memory, process, address);
    if (!bytes) {
        return useFallback ? fallback : -1;
    }
    // Joined as unsigned first, then reinterpreted as signed: FF FF gives 65535 and then -1.
    const auto value = static_cast<std::uint16_t>((*bytes)[0] | (*bytes)[1] << 8);
    return static_cast<std::int16_t>(value);
}

ByteRun ReadMemoryBytes(ProcessMemory& memory, ProcessId process, Address address,
                        std::uint32_t length) {
    std::uint64_t count = length;
    if (length == 0) {
        // Length 0 takes the size from the region, so the buffer below can be as large as the rest
        // of that region.
        const std::optional<std::uint64_t> toEnd = LengthToRegionEnd(memory, process, address);
        if (!toEnd) {
            return {};
        }
        count = *toEnd;
    }
    ByteRun bytes(static_cast<std::size_t>(count));
    if (!memory.Read(process, address, bytes)) {
        return {};
    }
    return bytes;
}

bool WriteMemoryBytes(ProcessMemory& memory, ProcessId process, Address address,
                      std::span<const unsigned char> run, std::uint32_t length) {
    // Checked before first(), which has undefined behaviour for a length beyond the span. With a
    // run of 8 bytes, length 4 writes the first 4 and length 9 writes nothing.
    if (length > run.size()) {
        return false;
    }
    return memory.Write(process, address, length == 0 ? run : run.first(length));
}

// Appends piece after piece until a zero byte or the region's end. A text of 5000 bytes takes two
// pieces: 4096 bytes whole, then 904 before the zero. Without a zero, everything up to the
// region's end is the text.
std::string ReadTerminatedText(ProcessMemory& memory, ProcessId process, Address address) {
    const std::optional<std::uint64_t> toEnd = LengthToRegionEnd(memory, process, address);
    if (!toEnd) {
        return {};
    }
    std::string text;
    std::array<unsigned char, kTextPiece> piece{};
    std::uint64_t done = 0;
    while (done < *toEnd) {
        // The last piece is shortened to the region's end, since a read reaching past it could
        // fail and lose the whole text.
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(kTextPiece, *toEnd - done));
        if (!memory.Read(process, static_cast<Address>(address + done),
                         std::span(piece).first(count))) {
            // Pieces already collected are dropped, so a caller never gets half a text.
            return {};
        }
        // The search covers only count bytes, because a short last piece leaves older bytes behind
        // it in the buffer.
        const auto* zero = static_cast<const unsigned char*>(std::memchr(piece.data(), 0, count));
        const std::size_t kept = zero ? static_cast<std::size_t>(zero - piece.data()) : count;
        text.append(reinterpret_cast<const char*>(piece.data()), kept);
        if (zero) {
            break;
        }
        done += count;
    }
    return text;
}

std::string ProcessExeName(ProcessMemory& memory, ProcessId process) {
    return memory.ProcessExeName(process);
}

std::int64_t ModuleBase(ProcessMemory& memory, std::string_view moduleName, ProcessId process) {
    const std::optional<ModuleInfo> module = memory.FindModule(process, moduleName);
    // Widened to 64 bits, so a base of 0x80000000 or above stays positive and cannot be mistaken
    // for -1.
    return module ? std::int64_t{module->base} : -1;
}

std::uint32_t MakeWritable(ProcessMemory& memory, ProcessId process, Address address) {
    return memory.MakeWritable(process, address);
}

}  // namespace tw
