/*
 * Binds the value operations to one attached process. Reads and writes ask Source() on each call,
 * so they switch to the page cache while a snapshot lives and back afterwards. Writes also build a
 * GameWrite record and hand it to Report, which starts a new instant and then tells the observer.
 */
#include "memory_editor/core/session/game_session.hpp"

namespace tw {

std::int32_t GameSession::ReadInt32(Address address, std::int32_t fallback, bool useFallback) {
    // The tw:: is needed: inside the class the plain name finds this member, which hides the free
    // function.
    return tw::ReadInt32(Source(), Process(), address, fallback, useFallback);
}

float GameSession::ReadFloat(Address address, float fallback, bool useFallback) {
    return tw::ReadFloat(Source(), Process(), address, fallback, useFallback);
}

std::int32_t GameSession::ReadByte(Address address, std::int32_t fallback) {
    return tw::ReadByte(Source(), Process(), address, fallback);
}

std::int32_t GameSession::ReadInt16(Address address, std::int32_t fallback, bool useFallback) {
    return tw::ReadInt16(Source(), Process(), address, fallback, useFallback);
}

ByteRun GameSession::ReadBytes(Address address, std::uint32_t length) {
    return ReadMemoryBytes(Source(), Process(), address, length);
}

std::string GameSession::ReadTerminatedText(Address address) {
    return tw::ReadTerminatedText(Source(), Process(), address);
}

std::string GameSession::ReadGameText(Address address) {
    // The length is looked up at each read, so a changed setting applies from the next text on.
    return tw::ReadGameText(Source(), Process(), address, m_settings.textReadLength);
}

PointerList GameSession::ReadPointerList(Address pairAddress) {
    return tw::ReadPointerList(Source(), Process(), pairAddress);
}

std::vector<Address> GameSession::WalkMap(Address headerNode, std::size_t limit) {
    return tw::WalkMap(Source(), Process(), headerNode, limit);
}

// With no offsets the result is the value at start. The loop does not stop on a failed read: after
// -1, an offset of 0x10 reads at address 0xF.
std::int32_t GameSession::Chain(Address start, std::initializer_list<std::int32_t> offsets) {
    std::int32_t value = ReadInt32(start);
    for (const std::int32_t offset : offsets) {
        value = ReadInt32(At(value, offset));
    }
    return value;
}

bool GameSession::WriteInt32(Address address, std::int32_t value) {
    GameWrite write;
    write.address = address;
    write.type = WriteType::Int32;
    write.intValue = value;
    write.ok = tw::WriteInt32(Source(), Process(), address, value);
    // The result is copied out first because the record is moved into Report. Failed writes are
    // reported too, with ok false.
    const bool ok = write.ok;
    Report(std::move(write));
    return ok;
}

bool GameSession::WriteFloat(Address address, float value) {
    GameWrite write;
    write.address = address;
    write.type = WriteType::Float;
    write.floatValue = value;
    write.ok = tw::WriteFloat(Source(), Process(), address, value);
    const bool ok = write.ok;
    Report(std::move(write));
    return ok;
}

bool GameSession::WriteBytes(Address address, std::span<const unsigned char> bytes) {
    GameWrite write;
    write.address = address;
    write.type = WriteType::Bytes;
    // The record keeps its own copy of the bytes, so it does not depend on the caller's span.
    write.bytes.assign(bytes.begin(), bytes.end());
    write.ok = WriteMemoryBytes(Source(), Process(), address, bytes);
    const bool ok = write.ok;
    Report(std::move(write));
    return ok;
}

void GameSession::Report(GameWrite write) {
    // Counted before the observer runs, so an observer that asks for Instant() already gets the
    // new one. A failed write counts as well.
    ++m_instant;
    // Calling an empty std::function would throw, and having no observer is allowed.
    if (m_observer) {
        m_observer(write);
    }
}

}  // namespace tw
