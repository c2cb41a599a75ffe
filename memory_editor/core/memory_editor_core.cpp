/*
 * Builds the feature families on one shared context and passes attach events on to them. A game is
 * attached through AttachToProcess, AttachTick, or SearchGame followed by CompleteAttach; each of
 * these routes tells the families only once the attachment has succeeded. Settings and hooks are
 * put together anew for each call, and the hooks capture this, so they must not outlive the core.
 */
#include "memory_editor/core/memory_editor_core.hpp"

namespace tw {

// Members are built in the header's declaration order, not in the order of this list. The session
// needs attachment and settings first, several families need partyLists, and items needs
// equipmentBags, so moving a declaration can hand out an unbuilt object.
MemoryEditorCore::MemoryEditorCore(ProcessMemory& memory, const Game2Catalogs& catalogs,
                                   EditorFeedback& feedback)
    : session(memory, attachment, settings),
      context{session, catalogs, feedback},
      partyLists(context),
      basicValues(context),
      battleValues(context),
      mazeRatings(context, partyLists),
      coordinates(context, partyLists),
      dataTable(context),
      partyCharacters(context, partyLists, [this] { basicValues.ShowBasicValues(); }),
      levelUpTables(context, partyLists),
      equipmentBags(context),
      items(context, equipmentBags),
      collections(context),
      home(context),
      m_memory(memory) {
    families.Register(partyLists);
    families.Register(basicValues);
    families.Register(battleValues);
    families.Register(mazeRatings);
    families.Register(coordinates);
    families.Register(dataTable);
    families.Register(partyCharacters);
    families.Register(levelUpTables);
    families.Register(equipmentBags);
    families.Register(items);
    families.Register(collections);
    families.Register(home);
    // The maze rating list is rebuilt with the party's character lists.
    partyLists.AddFollower([this] { mazeRatings.FillMazeList(); });
    // The combo target of the cooldown lock is the battle page's box "古剑贰战斗编辑框5".
    items.cooldowns.SetComboTarget([this] { return battleValues.boxes.lockTargets[4]; });
}

AttachSettings MemoryEditorCore::CurrentAttachSettings() const {
    AttachSettings attachSettings;
    attachSettings.prompt = m_prompt;
    attachSettings.promptsOn = settings.popups;
    attachSettings.script = settings.script;
    return attachSettings;
}

AttachHooks MemoryEditorCore::Hooks() {
    AttachHooks hooks;
    // The listener is looked up when the hook runs, so one set later still gets the text; calling
    // an empty std::function would throw.
    hooks.showStatus = [this](const std::string& text) {
        if (m_statusListener) {
            m_statusListener(text);
        }
    };
    hooks.refreshPartyLists = [this](const GameAttachment&) { partyLists.RefreshPartyLists(); };
    // With fewer than four characters listed, each run of this hook reads the party again; from
    // four on it leaves the lists alone.
    hooks.whileRunning = [this](const GameAttachment&) {
        if (partyLists.Characters().size() < 4) {
            partyLists.RefreshPartyLists();
        }
    };
    hooks.dropFeatureCaches = [this] { families.Detached(); };
    return hooks;
}

void MemoryEditorCore::AttachToProcess(ProcessId processId) {
    // The tw:: is needed: without it the name would find this member function.
    tw::AttachToProcess(attachment, processId, m_memory, CurrentAttachSettings(), Hooks());
    if (attachment.IsAttached()) {
        families.Attached();
    }
}

GameSearch MemoryEditorCore::SearchGame(ProcessWindowProvider& system) {
    return tw::SearchGame(attachment, system, Hooks());
}

AttachTickEvent MemoryEditorCore::CompleteAttach(GameAttachment resolved, double seconds) {
    tw::CompleteAttach(attachment, std::move(resolved), seconds, CurrentAttachSettings(), Hooks());
    if (!attachment.IsAttached()) {
        return AttachTickEvent::None;
    }
    families.Attached();
    const AttachHooks hooks = Hooks();
    // Runs the hook once by hand, so a short party list is read again within this completion.
    hooks.whileRunning(attachment);
    return AttachTickEvent::Attached;
}

void MemoryEditorCore::ShowStatus(const std::string& gbkText) {
    attachment.status = gbkText;
    if (m_statusListener) {
        m_statusListener(gbkText);
    }
}

AttachTickEvent MemoryEditorCore::AttachTick(ProcessWindowProvider& system) {
    const AttachTickEvent event =
        tw::AttachTick(attachment, system, m_memory, CurrentAttachSettings(), Hooks());
    if (event == AttachTickEvent::Attached) {
        families.Attached();
    }
    return event;
}

}  // namespace tw
