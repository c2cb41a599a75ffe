#pragma once
// The memory editor's value operations on the game process, with their answers on failure:
// a failed read gives -1 (-1.0 for floats) or the caller's fallback, an empty byte run or an
// empty text; a failed write gives false. Built once on the ProcessMemory primitives, so every
// implementation (Windows, Linux, memory image) fails the same way.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw {

// A counted run of bytes; empty stands for "nothing read".
using ByteRun = std::vector<unsigned char>;

// The signed 32-bit value; on failure the fallback when useFallback, else -1.
std::int32_t ReadInt32(ProcessMemory& memory, ProcessId process, Address address,
                       std::int32_t fallback = 0, bool useFallback = false);
bool WriteInt32(ProcessMemory& memory, ProcessId process, Address address, std::int32_t value);

// The 32-bit float; on failure the fallback when useFallback, else -1.0.
float ReadFloat(ProcessMemory& memory, ProcessId process, Address address, float fallback = 0.0f,
                bool useFallback = false);
bool WriteFloat(ProcessMemory& memory, ProcessId process, Address address, float value);

// The byte, 0..255; the fallback on failure.
std::int32_t ReadByte(ProcessMemory& memory, ProcessId process, Address address,
                      std::int32_t fallback);

// The signed 16-bit value; on failure the fallback when useFallback, else -1.
std::int32_t ReadInt16(ProcessMemory& memory, ProcessId process, Address address,
                       std::int32_t fallback = 0, bool useFallback = false);

// `length` bytes at the address, or (length 0) the bytes up to the end of the memory region
// holding it; empty when any of them cannot be read.
ByteRun ReadMemoryBytes(ProcessMemory& memory, ProcessId process, Address address,
                        std::uint32_t length);
// Writes the first `length` bytes of the run (0 = the whole run). A length beyond the run
// writes nothing and fails.
bool WriteMemoryBytes(ProcessMemory& memory, ProcessId process, Address address,
                      std::span<const unsigned char> run, std::uint32_t length = 0);

// The bytes from the address up to the end of its memory region, cut before the first zero
// byte; "" when they cannot be read.
std::string ReadTerminatedText(ProcessMemory& memory, ProcessId process, Address address);

// The process's executable file name; "" when unknown.
std::string ProcessExeName(ProcessMemory& memory, ProcessId process);

// Load address of the first module with that name (compared in upper case); -1 when none.
std::int64_t ModuleBase(ProcessMemory& memory, std::string_view moduleName, ProcessId process);

// Makes 4 bytes at the address read-write; the previous protection, 0 on failure.
std::uint32_t MakeWritable(ProcessMemory& memory, ProcessId process, Address address);

}  // namespace tw
