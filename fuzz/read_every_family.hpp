#pragma once
// What the fuzz harnesses of game memory run after an attach: every group `emberlock show`
// prints, read at one instant as the command reads them.

#include "cli/emberlock/family_cli.hpp"
#include "memory_editor/core/memory_editor_core.hpp"

namespace tw::fuzz {

inline void ReadEveryFamily(MemoryEditorCore& core) {
    static const std::vector<emberlock::ShowGroup> groups = emberlock::AllShowGroups();
    const GameSession::Snapshot snapshot(core.session);
    for (const emberlock::ShowGroup& group : groups) {
        (void)group.run(core).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace tw::fuzz
