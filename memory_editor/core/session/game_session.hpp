#pragma once
// One attached game: the process memory, the process id and the GameAttachment, bound once.
// Feature families read and write through it with the value operations' failure answers
// (-1, -1.0 or the fallback) and never thread (memory, process id) or cast addresses
// themselves. Every write can be observed (the command-line tool lists them).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "memory_editor/core/attach/game_attachment.hpp"
#include "memory_editor/core/game_data.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "memory_editor/core/session/memory_editor_settings.hpp"
#include "memory_editor/core/session/page_cached_memory.hpp"
#include "platform/process_memory.hpp"

namespace tw {

// Address `offset` bytes from a 32-bit value read from the game (or an attachment address),
// computed in 32 bits as the game does; -1 + 4 is 3, which no game maps.
constexpr Address At(std::int64_t base, std::int64_t offset) {
    return static_cast<Address>(static_cast<std::uint32_t>(base) +
                                static_cast<std::uint32_t>(offset));
}

enum class WriteType { Int32, Float, Bytes };

// One write to the game, as the command-line tool reports it.
struct GameWrite {
    Address address = 0;
    WriteType type = WriteType::Int32;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::vector<unsigned char> bytes;
    bool ok = false;
};

class GameSession {
  public:
    GameSession(ProcessMemory& memory, GameAttachment& attachment,
                const MemoryEditorSettings& settings)
        : m_memory(memory), m_attachment(attachment), m_settings(settings), m_cache(memory) {}
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // While a snapshot lives, reads go through a page cache: a command that shows many values
    // read at one instant reads each page of the game once. Writes go through (and refresh
    // the pages they touch); the cache is forgotten when the outermost snapshot ends.
    class Snapshot {
      public:
        explicit Snapshot(GameSession& session) : m_session(session) {
            if (m_session.m_snapshots++ == 0) {
                ++m_session.m_instant;
            }
        }
        ~Snapshot() {
            if (--m_session.m_snapshots == 0) {
                m_session.m_cache.Clear();
            }
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

      private:
        GameSession& m_session;
    };

    ProcessMemory& Memory() { return m_memory; }
    const GameAttachment& Attachment() const { return m_attachment; }
    GameAttachment& Attachment() { return m_attachment; }
    const MemoryEditorSettings& Settings() const { return m_settings; }
    ProcessId Process() const { return m_attachment.processId; }
    // A game is attached: the process id is above 0.
    bool IsAttached() const { return m_attachment.processId > 0; }
    // While a snapshot lives, the number of the instant it shows the game at: the snapshot
    // holds the pages it read, so a read repeated at the same instant gives what it gave
    // before, and each write starts a new instant. None outside snapshots, where every read
    // is live. A family may skip reading again what it read at the same instant.
    std::optional<std::uint64_t> Instant() const {
        return m_snapshots > 0 ? std::optional<std::uint64_t>(m_instant) : std::nullopt;
    }

    std::int32_t ReadInt32(Address address, std::int32_t fallback = 0, bool useFallback = false);
    float ReadFloat(Address address, float fallback = 0.0f, bool useFallback = false);
    std::int32_t ReadByte(Address address, std::int32_t fallback);
    std::int32_t ReadInt16(Address address, std::int32_t fallback = 0, bool useFallback = false);
    ByteRun ReadBytes(Address address, std::uint32_t length);
    std::string ReadTerminatedText(Address address);
    // The game's UTF-8 text as GBK, with the settings' text read length.
    std::string ReadGameText(Address address);
    PointerList ReadPointerList(Address pairAddress);
    std::vector<Address> WalkMap(Address headerNode, std::size_t limit = kMaxMapNodes);

    // The value reached by reading at `start`, then at each value + offset in turn: the
    // value at ((value at start) + o1) ... ; -1 as soon as a read fails is carried on as an
    // address near -1, which fails again, exactly as the chains of single reads do.
    std::int32_t Chain(Address start, std::initializer_list<std::int32_t> offsets);

    bool WriteInt32(Address address, std::int32_t value);
    bool WriteFloat(Address address, float value);
    bool WriteBytes(Address address, std::span<const unsigned char> bytes);

    // Called after every write, in order (nothing when empty).
    void SetWriteObserver(std::function<void(const GameWrite&)> observer) {
        m_observer = std::move(observer);
    }

  private:
    void Report(GameWrite write);
    // Where reads and writes go: the page cache while a snapshot lives.
    ProcessMemory& Source() {
        return m_snapshots > 0 ? static_cast<ProcessMemory&>(m_cache) : m_memory;
    }

    ProcessMemory& m_memory;
    GameAttachment& m_attachment;
    const MemoryEditorSettings& m_settings;
    std::function<void(const GameWrite&)> m_observer;
    PageCachedMemory m_cache;
    int m_snapshots = 0;
    std::uint64_t m_instant = 0;
};

}  // namespace tw
