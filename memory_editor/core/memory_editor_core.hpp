#pragma once
// Everything the memory editor works with, without its window: the settings, the attachment,
// the game session and every feature family, registered in one list. The window and the
// command-line tool each hold one and drive it the same way.

#include <functional>
#include <string>

#include "common/prompt.hpp"
#include "memory_editor/core/attach/attach.hpp"
#include "memory_editor/core/basic_values/basic_values.hpp"
#include "memory_editor/core/battle/battle_values.hpp"
#include "memory_editor/core/battle/maze_ratings.hpp"
#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/collections/collections.hpp"
#include "memory_editor/core/coordinates/coordinates.hpp"
#include "memory_editor/core/data_table/data_table_viewer.hpp"
#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/home/home.hpp"
#include "memory_editor/core/items/items.hpp"
#include "memory_editor/core/party/level_up_tables.hpp"
#include "memory_editor/core/party/party_characters.hpp"
#include "memory_editor/core/party/party_lists.hpp"
#include "memory_editor/core/session/feature_family.hpp"
#include "platform/process_memory.hpp"
#include "platform/process_window_provider.hpp"

namespace tw {

class MemoryEditorCore {
  public:
    // The catalogs and the feedback must outlive the core.
    MemoryEditorCore(ProcessMemory& memory, const Game2Catalogs& catalogs,
                     EditorFeedback& feedback);
    MemoryEditorCore(const MemoryEditorCore&) = delete;
    MemoryEditorCore& operator=(const MemoryEditorCore&) = delete;

    MemoryEditorSettings settings;
    GameAttachment attachment;
    GameSession session;
    FamilyContext context;

    PartyLists partyLists;
    BasicValues basicValues;
    BattleValues battleValues;
    MazeRatings mazeRatings;
    Coordinates coordinates;
    DataTableViewer dataTable;
    PartyCharacters partyCharacters;
    LevelUpTables levelUpTables;
    EquipmentBags equipmentBags;
    Items items;
    Collections collections;
    Home home;

    FeatureFamilies families;

    // The status line gets a new text (GBK).
    void SetStatusListener(std::function<void(const std::string&)> listener) {
        m_statusListener = std::move(listener);
    }
    // The question box of a version mismatch's Notice; none: no notice.
    void SetPrompt(Prompt* prompt) { m_prompt = prompt; }

    // Attaches to a process whose id is known (the command-line tool's --pid and --image).
    void AttachToProcess(ProcessId processId);
    // One tick of the attach timer "古剑贰时钟1".
    AttachTickEvent AttachTick(ProcessWindowProvider& system);
    // The same tick in halves, for a window that resolves the attach away from its thread:
    // the search (detaches, names the process to attach), ResolveAttachment on the memory
    // (any thread), then the completion, which tells the families.
    GameSearch SearchGame(ProcessWindowProvider& system);
    ProcessMemory& Memory() { return m_memory; }
    AttachTickEvent CompleteAttach(GameAttachment resolved, double seconds);
    // The status line shows a text (GBK), as the attach does.
    void ShowStatus(const std::string& gbkText);
    // The families' hooks into an attach.
    AttachHooks Hooks();
    // Tells every family that the settings changed.
    void SettingsChanged() { families.SettingsChanged(); }

  private:
    AttachSettings CurrentAttachSettings() const;

    ProcessMemory& m_memory;
    std::function<void(const std::string&)> m_statusListener;
    Prompt* m_prompt = nullptr;
};

}  // namespace tw
