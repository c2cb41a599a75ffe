#pragma once
// What the fuzz harnesses of game memory run after an attach: every group `emberlock show`
// prints (or only the one named), read at one instant as the command reads them.

#include <optional>

#include "cli/emberlock/family_cli.hpp"
#include "memory_editor/core/memory_editor_core.hpp"

namespace tw::fuzz {

inline const std::vector<emberlock::ShowGroup>& ShowGroups() {
    static const std::vector<emberlock::ShowGroup> groups = emberlock::AllShowGroups();
    return groups;
}

inline void ReadEveryFamily(MemoryEditorCore& core, std::optional<std::size_t> only = {}) {
    const GameSession::Snapshot snapshot(core.session);
    const std::vector<emberlock::ShowGroup>& groups = ShowGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!only || *only == i) {
            (void)groups[i].run(core).dump(-1, ' ', false,
                                           nlohmann::json::error_handler_t::replace);
        }
    }
}

}  // namespace tw::fuzz
