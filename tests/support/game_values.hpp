#pragma once
// A value of a game's memory, read or written byte for byte: what the memory editor's tests
// look at and set the game's state with (the editor core's and the window's alike).

#include <span>
#include <type_traits>

#include "platform/process_memory.hpp"

namespace tw::test {

template <typename T>
requires std::is_trivially_copyable_v<T> T GameValue(ProcessMemory& memory, ProcessId process,
                                                     Address address) {
    T value{};
    memory.Read(process, address, std::span(reinterpret_cast<unsigned char*>(&value), sizeof(T)));
    return value;
}

template <typename T>
requires std::is_trivially_copyable_v<T>
void SetGameValue(ProcessMemory& memory, ProcessId process, Address address, T value) {
    memory.Write(process, address,
                 std::span(reinterpret_cast<const unsigned char*>(&value), sizeof(T)));
}

}  // namespace tw::test
