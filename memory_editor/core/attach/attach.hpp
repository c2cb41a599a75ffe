#pragma once
// Finding game 2, attaching to it once per appearance of its window, and detaching when the
// window is gone (the memory editor's attach timer "古剑贰时钟1" runs AttachTick every second).

#include <functional>
#include <string>

#include "common/prompt.hpp"
#include "common/text/display_text.hpp"
#include "memory_editor/core/attach/game_attachment.hpp"
#include "platform/process_memory.hpp"
#include "platform/process_window_provider.hpp"

namespace tw {

inline constexpr std::string_view kSupportedGameVersion = "GuJian2 v1.5.0.0 (build:26534)";

// Places where the window and the feature families join the attach.
struct AttachHooks {
    // The status line "古剑贰透明标签1" gets a new text (GBK; shown through DisplayText).
    std::function<void(const std::string& gbkText)> showStatus;
    // RefreshPartyLists: runs once in every attach, after the static pointer addresses are set
    // and before the data tables are named.
    std::function<void(const GameAttachment&)> refreshPartyLists;
    // Every tick while the game runs, after a possible attach (the party selector check that
    // reruns RefreshPartyLists while it holds fewer than 4 entries).
    std::function<void(const GameAttachment&)> whileRunning;
    // At detach: empty every list of game addresses the features cache and reset the
    // selectors that hold them.
    std::function<void()> dropFeatureCaches;
};

struct AttachSettings {
    Prompt* prompt = nullptr;  // the Notice of a version mismatch; none: no notice
    bool promptsOn = true;     // "弹出提示窗口"
    DisplayScript script = DisplayScript::Simplified;
};

// Attach steps 1-16 for a process id already known: status, marker, module base, the six
// scans, the pointer addresses, the data tables, the ScratchArea and the version check. An
// empty executable name leaves the attachment unattached (process id 0), to be tried again.
void AttachToProcess(GameAttachment& attachment, ProcessId processId, ProcessMemory& memory,
                     const AttachSettings& settings, const AttachHooks& hooks);

// The two halves of AttachToProcess, so that a window can run the long one away from its
// thread. ResolveAttachment reads the game only (the marker, the module, the six scans, the
// pointer addresses, the data tables, the ScratchArea and the version text) and touches no
// state of the editor: it may run on any thread. `progress` hears of each step done (of
// kAttachSteps). CompleteAttach takes the result on the editor's thread: the party lists, the
// status line and the version check's Notice; a resolve that found no executable name leaves
// the attachment unattached (to be tried again). `seconds` is how long the attach took.
inline constexpr int kAttachSteps = 8;
GameAttachment ResolveAttachment(ProcessId processId, ProcessMemory& memory,
                                 const std::function<void(int done)>& progress = {});
void CompleteAttach(GameAttachment& attachment, GameAttachment resolved, double seconds,
                    const AttachSettings& settings, const AttachHooks& hooks);

// Clears every address and the marker, sets the process id to 0, shows the not-running text
// and lets the features drop their caches.
void Detach(GameAttachment& attachment, const AttachHooks& hooks);

enum class AttachTickEvent { None, Attached, Detached };

// What the search half of a tick found: a detach, or the process of a game that has just
// appeared (0: none to attach).
struct GameSearch {
    AttachTickEvent event = AttachTickEvent::None;
    ProcessId attach = 0;
};

// The search half of AttachTick: finds the game window, detaches when it is gone, and runs
// whileRunning while attached; names the process to attach when the game appears.
GameSearch SearchGame(GameAttachment& attachment, ProcessWindowProvider& system,
                      const AttachHooks& hooks);

// One tick of the attach timer: look for the game window (class "VVideoClass" and title part
// "GuJian2_RPG", else the executable "GuJian2.exe"), attach when it appears, detach when it is
// gone. With no game and nothing attached it touches nothing.
AttachTickEvent AttachTick(GameAttachment& attachment, ProcessWindowProvider& system,
                           ProcessMemory& memory, const AttachSettings& settings,
                           const AttachHooks& hooks);

// Closing the memory editor window: no operation acts on the game any more.
inline void CloseAttachment(GameAttachment& attachment) {
    attachment.processId = 0;
}

// The status texts (GBK).
std::string AttachingStatusText();
std::string AttachedStatusText();
std::string VersionWarningStatusText();
std::string NotRunningStatusText();
// The Notice of a version mismatch (GBK), with the seconds the attach took.
std::string VersionMismatchNoticeText(std::string_view versionText, double seconds);

}  // namespace tw
